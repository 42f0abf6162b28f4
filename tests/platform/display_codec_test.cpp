// The display codec: one distinct, reversible widget character per byte.
#include "platform/display_codec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace koraven::platform {
namespace {

std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST(DisplayCodec, IsABijectionBetweenBytesAndItsCharacters) {
  std::set<char16_t> shown;
  for (int b = 0; b < 256; ++b) {
    const char16_t c = displayCharOfByte(static_cast<unsigned char>(b));
    EXPECT_EQ(byteOfDisplayChar(c), b) << "byte " << b;
    shown.insert(c);
  }
  EXPECT_EQ(shown.size(), 256u);
  // Nothing outside the 256 images decodes to a byte.
  int decoding = 0;
  for (int c = 0; c <= 0xFFFF; ++c)
    if (byteOfDisplayChar(static_cast<char16_t>(c)) >= 0) {
      ++decoding;
      EXPECT_TRUE(shown.count(static_cast<char16_t>(c))) << std::hex << c;
    }
  EXPECT_EQ(decoding, 256);
}

TEST(DisplayCodec, ShowsBytesAtTheFixedCodePoints) {
  struct Case {
    unsigned char byte;
    char16_t shown;
  };
  const Case cases[] = {
      {0x09, u'\t'},   {0x20, u' '},    {0x41, u'A'},    {0x7E, u'~'},    {0x00, 0x2400},
      {0x0A, 0x240A},  {0x0D, 0x240D},  {0x1F, 0x241F},  {0x7F, 0x2421},  {0xA1, 0x0E01},
      {0xDA, 0x0E3A},  {0xDF, 0x0E3F},  {0xFB, 0x0E5B},  {0x80, 0xF700},  {0x81, 0xF701},
      {0x84, 0xF704},  {0x86, 0xF705},  {0x8A, 0xF709},  {0x8B, 0xF70A},  {0x8F, 0xF70E},
      {0x90, 0xF70F},  {0x98, 0xF710},  {0x99, 0xF711},  {0x9A, 0xF712},  {0x9B, 0xF713},
      {0x9F, 0xF717},  {0xFC, 0xF718},  {0xFD, 0xF719},  {0xFE, 0xF71A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
    EXPECT_EQ(displayCharOfByte(c.byte), c.shown);
  }
}

TEST(DisplayCodec, NoByteIsShownAsACharacterTheWidgetTreatsSpecially) {
  const char16_t special[] = {u'\n', u'\r', 0x0000, 0x0085, 0x00A0, 0x2028,
                              0x2029, 0xFDD0, 0xFDD1, 0xFEFF, 0xFFFC, 0xFFFD};
  for (const char16_t c : special) EXPECT_EQ(byteOfDisplayChar(c), -1) << std::hex << int(c);
}

TEST(DisplayCodec, LineBreaksAreCrLfOnly) {
  struct Case {
    std::string bytes;
    std::u16string withBreaks;
    std::u16string withoutBreaks;
  };
  const Case cases[] = {
      {"a\r\nb", u"a\nb", u"a\u240D\u240Ab"},
      {"\r", u"\u240D", u"\u240D"},
      {"\n", u"\u240A", u"\u240A"},
      {"\r\r\n", u"\u240D\n", u"\u240D\u240D\u240A"},
      {"\n\r", u"\u240A\u240D", u"\u240A\u240D"},
      {"\r\n\r\n", u"\n\n", u"\u240D\u240A\u240D\u240A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(bytesToDisplay(c.bytes), c.withBreaks);
    EXPECT_EQ(bytesToDisplay(c.bytes, false), c.withoutBreaks);
    EXPECT_EQ(displayToBytes(c.withBreaks), c.bytes);
    EXPECT_EQ(displayToBytes(c.withoutBreaks), c.bytes);
  }
  const std::string all = allBytes() + "\r\n\r\r\n\n\r";
  EXPECT_EQ(displayToBytes(bytesToDisplay(all)), all);
  EXPECT_EQ(displayToBytes(bytesToDisplay(all, false)), all);
}

TEST(DisplayCodec, UnicodeForOtherProgramsIsStandardThai) {
  EXPECT_EQ(bytesToUnicode("\xBB\x81\x9B\r\nok"), u"\u0E1B\u0E34\u0E48\nok");
  EXPECT_EQ(bytesToUnicode("\x80\x90\xFC"), u"\u0E10\u0E0D\u0E38");
  EXPECT_EQ(bytesToUnicode("\xA1\t"), u"\u0E01\t");
}

TEST(DisplayCodec, UnicodeFromOtherProgramsBecomesBytes) {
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
}  // namespace koraven::platform
