// One distinct, reversible Unicode character for every byte.
#include "charset/byte_chars.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace koraven::charset {
namespace {

// Checks charOfByte and byteOfChar against each other, first as a whole and then at chosen values.
// The first test goes from each byte to its character and back, then scans the whole 16-bit range
// for characters that decode. The later tests pin single code points and list characters that must
// give -1, the answer for no byte.
TEST(ByteChars, IsABijectionBetweenBytesAndItsCharacters) {
  std::set<char16_t> shown;
  for (int b = 0; b < 256; ++b) {
    const char16_t c = charOfByte(static_cast<unsigned char>(b));
    EXPECT_EQ(byteOfChar(c), b) << "byte " << b;
    shown.insert(c);
  }
  EXPECT_EQ(shown.size(), 256u);
  // Nothing outside the 256 images decodes to a byte.
  int decoding = 0;
  // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would never
  // end.
  for (int c = 0; c <= 0xFFFF; ++c)
    if (byteOfChar(static_cast<char16_t>(c)) >= 0) {
      ++decoding;
      EXPECT_TRUE(shown.count(static_cast<char16_t>(c))) << std::hex << c;
    }
  EXPECT_EQ(decoding, 256);
}

TEST(ByteChars, BytesHaveTheFixedCodePoints) {
  struct Case {
    unsigned char byte;
    char16_t shown;
  };
  // Thai samples lie 0x0D60 above their byte: 0xA1 + 0x0D60 = 0x0E01.
  const Case cases[] = {
      {0x09, u'\t'},   {0x20, u' '},    {0x41, u'A'},    {0x7E, u'~'},    {0x00, 0x2400},
      {0x0A, 0x240A},  {0x0D, 0x240D},  {0x1F, 0x241F},  {0x7F, 0x2421},  {0xA1, 0x0E01},
      {0xDA, 0x0E3A},  {0xDF, 0x0E3F},  {0xFB, 0x0E5B},  {0x80, 0xF700},  {0x81, 0xF701},
      {0x84, 0xF704},  {0x86, 0xF705},  {0x8A, 0xF709},  {0x8B, 0xF70A},  {0x8F, 0xF70E},
      {0x90, 0xF70F},  {0x98, 0xF710},  {0x99, 0xF711},  {0x9A, 0xF712},  {0x9B, 0xF713},
      {0x9F, 0xF717},  {0xFC, 0xF718},  {0xFD, 0xF719},  {0xFE, 0xF71A},
      // The bytes no set defines, numbered in byte order.
      {0x85, 0x2776},  {0x91, 0x2777},  {0x97, 0x277D},  {0xA0, 0x277E},  {0xDB, 0x277F},
      {0xDC, 0x24EB},  {0xDE, 0x24ED},  {0xFF, 0x24EE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
    EXPECT_EQ(charOfByte(c.byte), c.shown);
  }
}

TEST(ByteChars, NoByteIsACharacterTheWidgetTreatsSpecially) {
  // Bytes 0x85 and 0xA0 therefore appear as 0x2776 and 0x277E, not as the characters of the same
  // number.
  const char16_t special[] = {u'\n', u'\r', 0x0000, 0x0085, 0x00A0, 0x2028,
                              0x2029, 0xFDD0, 0xFDD1, 0xFEFF, 0xFFFC, 0xFFFD};
  for (const char16_t c : special) EXPECT_EQ(byteOfChar(c), -1) << std::hex << int(c);
}

}  // namespace
}  // namespace koraven::charset
