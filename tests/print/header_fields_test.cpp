// Header and footer field codes: file name, page, date, time, the ampersand rules.
#include "print/header_fields.h"

#include <gtest/gtest.h>

namespace koraven::print {
namespace {

// tm_year counts from 1900 and tm_mon from 0, so month 3 is April. Month, day, hour, minute and
// second are all single digits, which makes the zero padding visible in the expected texts:
// 04-07-2001 and 09:05:03.
std::tm april7() {
  std::tm t{};
  t.tm_year = 2001 - 1900, t.tm_mon = 3, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 3;
  return t;
}

using platform::MixedText;
using platform::TextPiece;

// The utf8 flag takes part in the comparison with the expected pieces, so a file name returned as
// template bytes fails even when its characters match.
TextPiece bytes(std::string text) { return {.text = std::move(text), .utf8 = false}; }
TextPiece utf8(std::string text) { return {.text = std::move(text), .utf8 = true}; }

// The cases fill this by position, so the order of the fields matters. Neighbouring pieces of one
// encoding are expected joined: "&P/&p" on page 7 gives the single piece "7/7", while "[&f] &F"
// alternates and gives four.
struct FieldCase {
  const char* fieldTemplate;
  const char* fileName;
  int page;
  bool printing, layoutPreview;
  MixedText expected;
};

// A doubled ampersand is consumed from the left before a code is looked for: "&&&p" on page 3
// becomes "&" and then "3", but "&&p" stays the text "&p".
TEST(ExpandFields, ExpandsEveryCodeAndLeavesOtherAmpersands) {
  const FieldCase cases[] = {
      {"Page &p", "/docs/LETTER.TXT", 12, true, false, {bytes("Page 12")}},
      {"&f", "/docs/LETTER.TXT", 1, true, false, {utf8("letter.txt")}},
      {"&F", "/docs/letter.txt", 1, true, false, {utf8("LETTER.TXT")}},
      {"&F", "/home/user/Notes.txt", 1, true, false, {utf8("NOTES.TXT")}},
      {"&f", "PLAIN.TXT", 1, true, false, {utf8("plain.txt")}},
      // "\" is a character of a name, not a separator.
      {"&f", "/docs/C:\\DOCS\\LETTER.TXT", 1, true, false, {utf8("c:\\docs\\letter.txt")}},
      {"[&F]", "/docs/", 1, true, false, {bytes("[]")}},
      {"100&&", "A", 1, true, false, {bytes("100&")}},
      {"A&", "A", 1, true, false, {bytes("A&")}},
      {"&x", "A", 1, true, false, {bytes("&x")}},
      {"&&&p", "A", 3, true, false, {bytes("&3")}},
      {"&", "A", 3, true, false, {bytes("&")}},
      {"&&p", "A", 3, true, false, {bytes("&p")}},
      {"&P/&p", "A", 7, false, false, {bytes("7/7")}},
      {"&d &T", "A", 1, true, false, {bytes("04-07-2001 09:05:03")}},
      {"&D", "A", 1, true, false, {bytes("04-07-2001")}},
      {"&t", "A", 1, true, false, {bytes("09:05:03")}},
      {"", "A", 1, true, false, {}},
      {"[&F]", "(無題)", 1, true, false, {bytes("[]")}},
      {"[&F]", "(無題)", 1, false, false, {bytes("[]")}},
      {"[&F]", "(無題)", 1, false, true, {bytes("[<FILENAME>]")}},
      {"[&f]", "(無題)", 1, false, true, {bytes("[<filename>]")}},
      // Thai bytes pass through; the file name keeps every character of its own.
      {"\xA1\xD2&p\xE8", "A", 2, true, false, {bytes("\xA1\xD2" "2\xE8")}},
      {"&f", "/tmp/ไทย.txt", 1, true, false, {utf8("ไทย.txt")}},
      {"&f", "/tmp/ไทย 日本.txt", 1, true, false, {utf8("ไทย 日本.txt")}},
      {"[&f] &F", "/tmp/Été ＡＢ Straße.TXT", 1, true, false,
       {bytes("["), utf8("été ａｂ straße.txt"), bytes("] "), utf8("ÉTÉ ＡＢ STRASSE.TXT")}},
      {"&f&F", "/x/A", 1, true, false, {utf8("aA")}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.fieldTemplate) + " / " + c.fileName);
    // The clock is a callable, so april7 is passed itself, not its result.
    const FieldValues values{.fileName = c.fileName, .pageNo = c.page, .printing = c.printing,
                             .layoutPreview = c.layoutPreview, .now = april7};
    EXPECT_EQ(expandFields(c.fieldTemplate, values), c.expected);
  }
}

TEST(ExpandFields, TakesTheTimeAfreshForEveryField) {
  int asked = 0;
  const FieldValues values{.fileName = "A", .now = [&asked] {
                             std::tm t = april7();
                             // The seconds show which call produced a text: the first gives 00,
                             // the second 01.
                             t.tm_sec = asked++;
                             return t;
                           }};
  EXPECT_EQ(expandFields("&t &t", values), MixedText{bytes("09:05:00 09:05:01")});
  EXPECT_EQ(expandFields("no fields", values), MixedText{bytes("no fields")});
  // Still two after the template without fields, so the clock is asked just when a time code is
  // met.
  EXPECT_EQ(asked, 2);
}

TEST(ExpandFields, TheRealClockGivesFixedWidthTexts) {
  // No clock is given here, so the default one runs; the digits can't be known, and the test
  // checks lengths and separators.
  const MixedText line = expandFields("&d|&t", {.fileName = "A"});
  ASSERT_EQ(line.size(), 1u);
  const std::string& text = line[0].text;
  // Ten characters of date, the bar, eight of time. The time starts at index 11, which puts its
  // colons at 13 and 16.
  ASSERT_EQ(text.size(), 10u + 1 + 8) << text;
  EXPECT_EQ(text[2], '-');
  EXPECT_EQ(text[5], '-');
  EXPECT_EQ(text[13], ':');
  EXPECT_EQ(text[16], ':');
}

}  // namespace
}  // namespace koraven::print
