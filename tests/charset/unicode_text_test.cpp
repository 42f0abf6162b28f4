// Byte text as the Unicode text other programs exchange, and their text back to bytes.
#include "charset/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace koraven::charset {
namespace {

TEST(UnicodeText, ForOtherProgramsIsStandardThai) {
  EXPECT_EQ(bytesToUnicode("\xBB\x81\x9B\r\nok"), u"\u0E1B\u0E34\u0E48\nok");
  EXPECT_EQ(bytesToUnicode("\x80\x90\xFC"), u"\u0E10\u0E0D\u0E38");
  EXPECT_EQ(bytesToUnicode("\xA1\t"), u"\u0E01\t");
}

TEST(UnicodeText, FromOtherProgramsBecomesBytes) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", "\xC0\xD2\xC9\xD2\xE4\xB7\xC2"},
      {u"a\nb", "a\r\nb"},
      {u"a\r\nb", "a\r\nb"},
      {u"a\rb", "a\r\nb"},
      {u"a\u2029b\u2028c", "a\r\nb\r\nc"},
      {u"\uF701\uF71A", "\x81\xFE"},
      {u"\u00E9", "?"},
      {u"x\U0001F600y", "x?y"},
      {u"\u00A0", " "},
      {u"\t\x01", "\t\x01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(unicodeToBytes(c.text), c.bytes);
  }
  // Our own rendering comes back unchanged when it holds no variant codes.
  std::string plain;
  for (int b = 0; b < 256; ++b)
    if (b != '\r' && b != '\n' && !(b >= 0x80 && b <= 0x9F) && b < 0xFC) plain += static_cast<char>(b);
  plain += "\r\n";
  EXPECT_EQ(unicodeToBytes(bytesToUnicode(plain)), plain);
}

}  // namespace
}  // namespace koraven::charset
