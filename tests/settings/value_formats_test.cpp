// Numbers, window positions, preview zoom and font specs as KORAVEN.INI holds them.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "settings/font_spec.h"
#include "settings/geometry.h"
#include "settings/preview_zoom.h"
#include "settings/value_text.h"

namespace koraven::settings {
namespace {

// Reading never fails: text with no leading number gives 0, and a dangling exponent is dropped, so
// "1e+" reads as 1. Overflow clamps to the largest finite double instead of becoming infinity, and
// underflow gives 0.
TEST(NumericValue, ReadsTheLongestNumericPrefix) {
  struct Case {
    // A std::string rather than a char pointer, because one row holds a NUL byte: its explicit
    // length of 5 keeps the "34" after the NUL in the input, and the result must still be 12.
    std::string text;
    double value;
  } cases[] = {
      {"", 0},           {"abc", 0},         {"12", 12},        {"12.5pt", 12.5},
      {"  7", 7},        {"-60", -60},       {"+3", 3},         {".5", 0.5},
      {"5.", 5},         {"-.", 0},          {"1e3", 1000},     {"1e", 1},
      {"2E-1x", 0.2},    {"1e+", 1},         {"1 2", 1},        {"0x10", 0},
      {"1,000", 1},      {"--1", 0},         {"1e-400", 0},     {"0.0000e999", 0},
      {std::string(400, '9'), DBL_MAX},      {"-1e400", -DBL_MAX},
      {std::string("12\x00" "34", 5), 12},   {"\xff\xfe" "1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The comparison is exact, so "2E-1x" has to give the very double that the literal 0.2 does.
    // It can't tell -0.0 from 0, which leaves the sign for "-." unchecked.
    EXPECT_EQ(numericValue(c.text), c.value);
  }
}

// Ties go to the even neighbour, so 1.5 and 2.5 both become 2. The 1e300 row rules out rounding by
// way of an integer type, which couldn't hold it.
TEST(RoundHalfEven, RoundsHalvesToEven) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2},
               {2.5001, 3}, {-2.6, -3}, {7, 7}, {1e300, 1e300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(roundHalfEven(c.in), c.out);
  }
}

TEST(DecimalString, WritesTheShortestDecimalForm) {
  EXPECT_EQ(decimalString(0), "0");
  EXPECT_EQ(decimalString(-5), "-5");
  EXPECT_EQ(decimalString(12.0), "12");
  EXPECT_EQ(decimalString(10.5), "10.5");
  EXPECT_EQ(decimalString(-0.0), "0");
  EXPECT_EQ(decimalString(1000000.0), "1000000");  // never an exponent
  // The argument has to be formatted as a float: widened to double first, 12.7f is about
  // 12.6999998 and would be written with all those digits.
  EXPECT_EQ(decimalString(12.7f), "12.7");         // single precision stays short
  EXPECT_EQ(decimalString(-20.25f), "-20.25");
  // Whatever is written reads back as the same number, even the extremes.
  for (double v : {DBL_MAX, -DBL_MAX, 0.1, 1.0 / 3, 9720.0}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(numericValue(decimalString(v)), v);
  }
}

// The two readers differ only on text that is neither word: isNotNo takes "", "N" and "0" as true,
// isYes takes them as false. Swapping one for the other flips the setting for an empty or garbled
// value.
TEST(YesNo, WritesYesOrNoAndReadsEitherWay) {
  EXPECT_EQ(yesNo(true), "Yes");
  EXPECT_EQ(yesNo(false), "No");
  struct Case {
    const char* value;
    bool notNo, yes;
  } cases[] = {{"Yes", true, true}, {"yEs", true, true}, {"No", false, false},
               {"no", false, false}, {"", true, false}, {"N", true, false},
               {"0", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(isNotNo(c.value), c.notNo);
    EXPECT_EQ(isYes(c.value), c.yes);
  }
}

// Only the first two numbers are held to the screen: negatives become 0, and values past the far
// edge become half the screen, so 20000 gives 9600 / 2 = 4800. Sizes just lose their sign and may
// exceed the screen, as 9720 does. Missing numbers read as 0 and a fifth is ignored.
TEST(Geometry, ReadsFourNumbersAndKeepsTheWindowOnScreen) {
  struct Case {
    const char* value;
    WindowGeometry g;
  } cases[] = {
      {"1200 900 9600 7200", {1200, 900, 9600, 7200}},
      {"-60 -60 9720 7290", {0, 0, 9720, 7290}},
      {"20000 9000 100 100", {4800, 3600, 100, 100}},  // beyond the 9600 x 7200 screen
      {"9600 7200 1 1", {9600, 7200, 1, 1}},           // the very edge is still on screen
      {"10 20 -300 -400", {10, 20, 300, 400}},
      {"10   20  30    40", {10, 20, 30, 40}},
      {"1200", {1200, 0, 0, 0}},
      {"abc def", {0, 0, 0, 0}},
      {"1.5 2.5 3 4 5", {1.5, 2.5, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(readGeometry(c.value, 9600, 7200), c.g);
  }
}

TEST(Geometry, RoundTripsThroughItsText) {
  struct Case {
    WindowGeometry g;
    const char* text;
  } cases[] = {{{1200, 900, 9600, 7200}, "1200 900 9600 7200"},
               {{0, 0, 9720, 7290}, "0 0 9720 7290"},
               {{15.5, 30, 4500, 1500}, "15.5 30 4500 1500"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(geometryString(c.g), c.text);
    // This holds only for positions already on screen; one at -60 would come back as 0.
    EXPECT_EQ(readGeometry(geometryString(c.g), 9600, 7200), c.g);
  }
}

// Only the final character counts: "4" works without its "1/", while "1/x" is bad despite its 1. A
// 3 snaps to a quarter without being flagged.
TEST(PreviewZoom, ReadsTheLastDigitAndSnapsToAPowerOfTwo) {
  struct Case {
    const char* value;
    float zoom;
    // A bad reading still carries a usable zoom of one half, so writing it back turns "1/8" into
    // "1/2".
    bool bad;
    const char* written;
  } cases[] = {
      {"1/1", 1, false, "1/1"},   {"1/2", 0.5f, false, "1/2"}, {"1/4", 0.25f, false, "1/4"},
      {"1/3", 0.25f, false, "1/4"}, {"1/8", 0.5f, true, "1/2"}, {"1/0", 0.5f, true, "1/2"},
      {"", 0.5f, true, "1/2"},     {"4", 0.25f, false, "1/4"},  {"1/x", 0.5f, true, "1/2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    PreviewZoomReading r = readPreviewZoom(c.value);
    EXPECT_EQ(r.zoom, c.zoom);
    EXPECT_EQ(r.bad, c.bad);
    EXPECT_EQ(previewZoomString(r.zoom), c.written);
  }
  EXPECT_EQ(previewZoomString(0), "1/2");
}

// One occurrence of each style word is removed in any letter case, then the rest is trimmed to
// give the face. "Bold Bold" therefore keeps a face named "Bold".
TEST(FontSpec, AppliesFaceBoldAndItalicFromTheSpec) {
  struct Case {
    const char* spec;
    const char* face;
    bool bold, italic;
    const char* written;
  } cases[] = {
      {"Arial", "Arial", false, false, "Arial"},
      {"Arial Bold Italic", "Arial", true, true, "Arial Bold Italic"},
      {"arial italic BOLD", "arial", true, true, "arial Bold Italic"},
      {"  Angsana New  ", "Angsana New", false, false, "Angsana New"},
      {"BoldFace", "Face", true, false, "Face Bold"},  // the letters go, wherever they are
      {"Bold Bold", "Bold", true, false, "Bold Bold"},
      {"Italic", "", false, true, " Italic"},
      {"", "", false, false, ""},
      {"ＭＳ 明朝 Bold", "ＭＳ 明朝", true, false, "ＭＳ 明朝 Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    // Every flag starts out true, so the false expectations below prove that a spec without a
    // style word clears that style.
    platform::ControlFont font{"Old", 10.5, true, true, true};
    applyFontSpec(c.spec, font);
    EXPECT_EQ(font.face, c.face);
    EXPECT_EQ(font.bold, c.bold);
    EXPECT_EQ(font.italic, c.italic);
    EXPECT_EQ(font.size, 10.5);  // untouched
    EXPECT_TRUE(font.underline);
    // The text carries neither size nor underline, so it can't restore a whole font by itself.
    EXPECT_EQ(fontSpecString(font), c.written);
  }
}

TEST(FontSpec, RecordHoldsAtMostFortyBytesOfTheName) {
  // Trimming has to come before the cut: taking 40 bytes first would spend two on the leading
  // spaces and leave 38 letters.
  platform::ControlFont font{"  " + std::string(45, 'x'), 10.5, true, false, true};
  FontSpec spec = getFontSpec(font);
  EXPECT_EQ(spec.name, std::string(40, 'x'));
  EXPECT_EQ(spec.size, 10);  // whole points, half to even
  EXPECT_TRUE(spec.bold);
  EXPECT_FALSE(spec.italic);
  EXPECT_TRUE(spec.underline);

  // 13 three-byte characters are 39 bytes; the 14th would cross the limit and is left out
  // whole rather than split.
  std::string thai;
  for (int i = 0; i < 14; ++i) thai += "ก";
  EXPECT_EQ(getFontSpec({thai, 12}).name, thai.substr(0, 39));

  platform::ControlFont back;
  // Applying a record trims the padded name too, and the comparison covers the whole font.
  applyFontRecord({"Tahoma   ", 14, false, true, false}, back);
  EXPECT_EQ(back, (platform::ControlFont{"Tahoma", 14, false, true, false}));
  EXPECT_EQ(fontSpecString(FontSpec{.name = " Tahoma ", .size = 14, .bold = true, .italic = true}), "Tahoma Bold Italic");
}

}  // namespace
}  // namespace koraven::settings
