// Header and footer field codes: file name, page, date, time, the ampersand rules.
#include "print/header_fields.h"

#include <gtest/gtest.h>

namespace koraven::print {
namespace {

std::tm april7() {
  std::tm t{};
  t.tm_year = 2001 - 1900, t.tm_mon = 3, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 3;
  return t;
}

struct FieldCase {
  const char* fieldTemplate;
  const char* fileName;
  int page;
  bool printing, layoutPreview;
  const char* expected;
};

TEST(ExpandFields, ExpandsEveryCodeAndLeavesOtherAmpersands) {
  const FieldCase cases[] = {
      {"Page &p", "C:\\DOCS\\LETTER.TXT", 12, true, false, "Page 12"},
      {"&f", "C:\\DOCS\\LETTER.TXT", 1, true, false, "letter.txt"},
      {"&F", "C:\\DOCS\\letter.txt", 1, true, false, "LETTER.TXT"},
      {"&F", "/home/user/Notes.txt", 1, true, false, "NOTES.TXT"},
      {"&f", "PLAIN.TXT", 1, true, false, "plain.txt"},
      {"100&&", "A", 1, true, false, "100&"},
      {"A&", "A", 1, true, false, "A&"},
      {"&x", "A", 1, true, false, "&x"},
      {"&&&p", "A", 3, true, false, "&3"},
      {"&", "A", 3, true, false, "&"},
      {"&&p", "A", 3, true, false, "&p"},
      {"&P/&p", "A", 7, false, false, "7/7"},
      {"&d &T", "A", 1, true, false, "04-07-2001 09:05:03"},
      {"&D", "A", 1, true, false, "04-07-2001"},
      {"&t", "A", 1, true, false, "09:05:03"},
      {"", "A", 1, true, false, ""},
      {"[&F]", "(無題)", 1, true, false, "[]"},
      {"[&F]", "(無題)", 1, false, false, "[]"},
      {"[&F]", "(無題)", 1, false, true, "[<FILENAME>]"},
      {"[&f]", "(無題)", 1, false, true, "[<filename>]"},
      // Thai bytes pass through; a Thai file name (UTF-8) prints as Thai bytes.
      {"\xA1\xD2&p\xE8", "A", 2, true, false, "\xA1\xD2" "2\xE8"},
      {"&f", "/tmp/ไทย.txt", 1, true, false, "\xE4\xB7\xC2.txt"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.fieldTemplate) + " / " + c.fileName);
    const FieldValues values{.fileName = c.fileName, .pageNo = c.page, .printing = c.printing,
                             .layoutPreview = c.layoutPreview, .now = april7};
    EXPECT_EQ(expandFields(c.fieldTemplate, values), c.expected);
  }
}

TEST(ExpandFields, TakesTheTimeAfreshForEveryField) {
  int asked = 0;
  const FieldValues values{.fileName = "A", .now = [&asked] {
                             std::tm t = april7();
                             t.tm_sec = asked++;
                             return t;
                           }};
  EXPECT_EQ(expandFields("&t &t", values), "09:05:00 09:05:01");
  EXPECT_EQ(expandFields("no fields", values), "no fields");
  EXPECT_EQ(asked, 2);
}

TEST(ExpandFields, TheRealClockGivesFixedWidthTexts) {
  const std::string text = expandFields("&d|&t", {.fileName = "A"});
  ASSERT_EQ(text.size(), 10u + 1 + 8) << text;
  EXPECT_EQ(text[2], '-');
  EXPECT_EQ(text[5], '-');
  EXPECT_EQ(text[13], ':');
  EXPECT_EQ(text[16], ':');
}

}  // namespace
}  // namespace koraven::print
