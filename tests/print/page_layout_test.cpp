// The page layout values: the boxes' number texts, the check against the printer's page, storing.
#include "print/page_layout.h"

#include <gtest/gtest.h>

#include <limits>

#include "print/check_printer.h"

namespace koraven::print {
namespace {

// A4 with a quarter-inch unreachable strip on each side (360 twips = 6.35 mm).
program::PrinterState a4WithStrips() {
  // The printable size lacks both strips of each direction, 2 x 360 = 720 twips. Added back, they
  // give the paper, 11906 x 16838.
  return {.printerOK = true, .printableSize = {11906 - 720, 16838 - 720}, .minMargins = {360, 360, 360, 360}};
}
// A page of exactly 210 x 297 mm that the printer reaches to its edges.
program::PrinterState exactPaperNoStrips() {
  // Whole millimetres and no strips let the limits be met exactly, such as 100 + 100 + 10 = 210.
  return {.printerOK = true, .printableSize = {210 * TwipsPerMm, 297 * TwipsPerMm}, .minMargins = {}};
}

// The defaults for gutter and spacings pass all the rules, so a case names them just when it
// varies them.
LayoutTexts texts(std::string left, std::string right, std::string top, std::string bottom, std::string gutter = "0",
                  std::string line = "1", std::string paragraph = "1") {
  return {left, right, top, bottom, gutter, line, paragraph};
}

// Result 0 accepts and comes with an empty message, -1 means a negative value, and 1 stands for
// the other refusals, which the message tells apart.
struct ValidationCase {
  const char* what;
  program::PrinterState printer;
  LayoutTexts boxes;
  int result;
  std::string_view message;
};

// The rules run in a fixed order: negative values in all boxes, spacings too small, margins within
// the strips, margins too large for the paper. Cases that break two rules pin this down: left 1
// with right 300 reports the small margin. The paper counts with its strips: 210 mm across passes
// on A4, though the printable width is just about 197 mm.
TEST(ValidateLayout, FirstFailingRuleGivesItsResultAndMessage) {
  const auto strips = a4WithStrips();
  const auto exact = exactPaperNoStrips();
  const ValidationCase cases[] = {
      {"defaults", strips, texts("20", "20", "20", "20"), 0, {}},
      {"negative margin", strips, texts("-1", "20", "20", "20"), -1, NegativeValueMessage},
      {"negative gutter", strips, texts("20", "20", "20", "20", "-0.5"), -1, NegativeValueMessage},
      {"negative line spacing", strips, texts("20", "20", "20", "20", "0", "-.1"), -1, NegativeValueMessage},
      {"negative paragraph spacing before a small margin", strips, texts("1", "20", "20", "20", "0", "1", "-2"), -1,
       NegativeValueMessage},
      {"non-number gutter counts as 0", strips, texts("20", "20", "20", "20", "abc"), 0, {}},
      // A spacing of 0 draws every line over the first; below 0.01 the settings file keeps 0.
      {"line spacing 0", strips, texts("20", "20", "20", "20", "0", "0"), 1, SpacingTooSmallMessage},
      {"non-number paragraph spacing counts as 0", strips, texts("20", "20", "20", "20", "0", "1", "x"), 1,
       SpacingTooSmallMessage},
      {"spacing below a hundredth", strips, texts("20", "20", "20", "20", "0", "0.0099"), 1, SpacingTooSmallMessage},
      {"spacing of a hundredth", strips, texts("20", "20", "20", "20", "0", ".01", "0.01"), 0, {}},
      {"negative before a zero spacing", strips, texts("20", "20", "20", "20", "-1", "0"), -1, NegativeValueMessage},
      {"zero spacing before a small margin", strips, texts("1", "20", "20", "20", "0", "1", "0"), 1,
       SpacingTooSmallMessage},
      {"non-number margin within a strip", strips, texts("abc", "20", "20", "20"), 1, MarginTooSmallMessage},
      {"non-number margin without a strip", exact, texts("abc", "20", "20", "20"), 0, {}},
      {"margins equal to the strips", strips, texts("6.35", "6.35", "6.35", "6.35"), 0, {}},
      {"left a hundredth less", strips, texts("6.34", "20", "20", "20"), 1, MarginTooSmallMessage},
      {"right a hundredth less", strips, texts("20", "6.34", "20", "20"), 1, MarginTooSmallMessage},
      {"top a hundredth less", strips, texts("20", "20", "6.34", "20"), 1, MarginTooSmallMessage},
      {"bottom a hundredth less", strips, texts("20", "20", "20", "6.34"), 1, MarginTooSmallMessage},
      {"gutter is not held against the strips", strips, texts("20", "20", "20", "20", "0"), 0, {}},
      {"small margin before too large ones", strips, texts("1", "300", "20", "20"), 1, MarginTooSmallMessage},
      {"left + right + gutter equal to the paper", exact, texts("100", "100", "20", "20", "10"), 0, {}},
      {"a hundredth wider than the paper", exact, texts("100", "100.01", "20", "20", "10"), 1, MarginTooLargeMessage},
      {"the gutter makes them too wide", exact, texts("100", "100", "20", "20", "11"), 1, MarginTooLargeMessage},
      {"top + bottom equal to the paper", exact, texts("20", "20", "150", "147"), 0, {}},
      {"top + bottom taller than the paper", exact, texts("20", "20", "150", "147.01"), 1, MarginTooLargeMessage},
      {"strips count in the paper's size", strips, texts("100", "100", "20", "20", "10"), 0, {}},
      {"spacings have no upper bound", strips, texts("20", "20", "20", "20", "0", "1e30", "99999"), 0, {}},
      {"leading blanks and trailing text", strips, texts(" 20mm", "20", "20", "20"), 0, {}},
  };
  for (const auto& c : cases) {
    // The texts go through the reader first, so the cases cover parsing as well: " 20mm" counts as
    // 20, and "abc" as 0, which is then too small where there is a strip.
    const LayoutVerdict verdict = validateLayout(readLayoutNumbers(c.boxes), c.printer);
    EXPECT_EQ(verdict.result, c.result) << c.what;
    EXPECT_EQ(verdict.message, c.message) << c.what;
  }
}

TEST(LayoutNumberText, ShortestFormWithoutLeadingZero) {
  // 0.1 has no exact float form, yet must show as ".1" and not with its long run of digits. Zero
  // keeps its digit, since dropping it would leave an empty box.
  const std::pair<float, const char*> cases[] = {
      {20, "20"}, {2.5f, "2.5"}, {0.5f, ".5"}, {0, "0"}, {-0.5f, "-.5"}, {12.25f, "12.25"}, {0.1f, ".1"}, {-3, "-3"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(layoutNumberText(value), text) << value;
}

// The texts come in the order of the boxes, and the whole-number gutter is shown like the others.
TEST(LayoutTexts, SettingsAsTheBoxesShowThem) {
  settings::Settings s;
  s.margins = {20, 2.5f, 0.5f, 12.75f};
  s.gutter = 7;
  s.lineSpace = 1;
  s.paragraphSpace = 1.5f;
  EXPECT_EQ(layoutTexts(s), (LayoutTexts{"20", "2.5", ".5", "12.75", "7", "1", "1.5"}));
}

TEST(StoreLayoutNumbers, GutterRoundsHalfToEvenAndSpacingsStayFinite) {
  // The two halves tell the rounding apart: 2.5 goes down to 2 and 3.5 up to 4, where rounding
  // halves up would give 3 and 4. Text that isn't a number stores 0.
  const std::pair<const char*, int16_t> gutters[] = {{"2.6", 3}, {"2.5", 2}, {"3.5", 4}, {"0.4", 0}, {"abc", 0}, {"12", 12}};
  for (auto [text, stored] : gutters) {
    // A fresh object for each text, so no gutter is left over from the one before.
    settings::Settings s;
    storeLayoutNumbers(readLayoutNumbers(texts("20", "20", "20", "20", text)), s);
    EXPECT_EQ(s.gutter, stored) << text;
  }
  settings::Settings s;
  // 1e300 is a valid double but beyond the range of a float. It is stored as the largest float,
  // not as infinity.
  storeLayoutNumbers(readLayoutNumbers(texts("6.35", "2.5", ".5", "30", "0", "1e300", "0.75")), s);
  EXPECT_EQ(s.margins, (settings::PageMargins{6.35f, 2.5f, 0.5f, 30}));
  EXPECT_EQ(s.lineSpace, std::numeric_limits<float>::max());
  EXPECT_EQ(s.paragraphSpace, 0.75f);
}

}  // namespace
}  // namespace koraven::print
