// The display codec: CR LF as the widget's line break, every other byte as its own character.
#include "platform/display_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace koraven::platform {
namespace {

// The counter is an int because an unsigned char would wrap at 255 and never end the loop. In this
// order LF (10) comes well before CR (13), so the result holds no CR LF pair.
std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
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
    // Decoding needs no flag: a line break and the pair U+240D U+240A both turn back into CR LF.
    EXPECT_EQ(displayToBytes(c.withBreaks), c.bytes);
    EXPECT_EQ(displayToBytes(c.withoutBreaks), c.bytes);
  }
  // The tail adds what allBytes lacks: a pair, a lone CR, a pair, a lone LF and a lone CR.
  const std::string all = allBytes() + "\r\n\r\r\n\n\r";
  EXPECT_EQ(displayToBytes(bytesToDisplay(all)), all);
  EXPECT_EQ(displayToBytes(bytesToDisplay(all, false)), all);
}

TEST(DisplayCodec, ShowsEachByteAsItsOwnCharacter) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(displayCharOfByte(byte), charset::charOfByte(byte));
    // Built by count, so that byte 0 gives a string of one character and not an empty one.
    EXPECT_EQ(bytesToDisplay(std::string(1, static_cast<char>(b))), std::u16string(1, charset::charOfByte(byte)));
  }
  EXPECT_EQ(displayToBytes(u"\u2029"), "\r\n");  // the widget's block separator
  EXPECT_EQ(displayToBytes(u"\u00E9"), "?");
}

}  // namespace
}  // namespace koraven::platform
