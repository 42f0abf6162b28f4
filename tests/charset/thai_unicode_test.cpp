// Thai bytes to UTF-8 and back: standard Thai, variant codes, bytes and characters without a place.
#include "charset/thai_unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace koraven::charset {
namespace {

TEST(ThaiBytesToUtf8, Cases) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Thai 1\x0D\x0A", "Thai 1\x0D\x0A"},
      {"\xA1\xD2\xC3", "การ"},
      {"\xBB\x81\x9B", "ปิ่"},              // variant codes back to their characters
      {"\x80\xD9\x90\xD8\xAE\xFC", "ฐูญุฎุ"},
      {"\xDF\xFB\xDA", "฿๛ฺ"},
      {"\x85\x91\x97\xA0\xDB\xDE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(thaiBytesToUtf8(c.in), c.out);
  }
}

TEST(Utf8ToThaiBytes, Cases) {
  struct Case {
    std::string in, out;
    std::size_t unmapped;
  };
  const Case cases[] = {
      {"การ", "\xA1\xD2\xC3", 0},
      {"abc\r\n", "abc\r\n", 0},
      {"\uF701\uF70A\uF718", "\xD4\xE8\xD8", 0},       // positional forms to the base character
      {"\uF700\uF70F\uF71A", "\xB0\xAD\xDA", 0},
      {"\uF71B", "?", 1},
      {"日本 é", "?? ?", 3},
      {"\xE0\xB8", "?", 1},                             // truncated sequence counts once
      {"\xFF" "a\xC0\xAF", "?a??", 3},                  // bad lead bytes and an overlong form
      {"\xED\xA0\x80", "???", 3},                       // a surrogate is not a character
      {"\u0E3B\u0E5B", "?\xFB", 1},                     // unassigned Thai code point
      {std::string("\0", 1), std::string("\0", 1), 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    std::size_t unmapped = 99;
    EXPECT_EQ(utf8ToThaiBytes(c.in, &unmapped), c.out);
    EXPECT_EQ(unmapped, c.unmapped);
  }
  EXPECT_EQ(utf8ToThaiBytes("x"), "x");  // the count is optional
}

// Long texts go two bytes per lookup: every pair of bytes, at even and at odd places, gives
// the sequences of its two bytes one after the other.
TEST(ThaiBytesToUtf8, EveryPairOfBytesAtEveryPlace) {
  std::string single[256];
  for (int b = 0; b < 256; ++b) single[b] = thaiBytesToUtf8(std::string(1, static_cast<char>(b)));
  for (const std::size_t lead : {std::size_t{0}, std::size_t{1}}) {
    std::string text(lead, '\xA1'), expected;
    for (std::size_t i = 0; i < lead; ++i) expected += single[0xA1];
    for (int pair = 0; pair < 0x10000; ++pair) {
      text += static_cast<char>(pair & 0xFF);
      text += static_cast<char>(pair >> 8);
      expected += single[pair & 0xFF] + single[pair >> 8];
    }
    SCOPED_TRACE(lead);
    EXPECT_TRUE(thaiBytesToUtf8(text) == expected);
  }
}

// Long Thai texts are decoded thirty-two bytes at a time: every code point of the Thai block
// (those without a TIS-620 byte too) and ASCII, at every place in such a step and across its
// end, decode as each character does on its own.
TEST(Utf8ToThaiBytes, ThaiBlockAndAsciiAtEveryPlaceOfALongText) {
  std::vector<std::string> characters;
  for (char32_t cp = 0x0E00; cp < 0x0E80; ++cp) {
    characters.push_back({static_cast<char>(0xE0), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                          static_cast<char>(0x80 | (cp & 0x3F))});
  }
  for (const char* other : {" ", "a", "\r\n", "é", "\xC0", "\uF701"}) characters.push_back(other);
  std::mt19937 rng(8);
  for (std::size_t shift = 0; shift < 34; ++shift) {
    std::string text(shift, 'x'), expected(shift, 'x');
    std::size_t expectedMisses = 0;
    while (text.size() < 3000) {
      // Mostly Thai letters with spaces, as real text is, so that most steps are whole lanes.
      const std::string& ch = rng() % 8 == 0 ? characters[rng() % characters.size()]
                                             : characters[rng() % 6 == 0 ? 0x80 : 1 + rng() % 0x2E];
      std::size_t misses = 0;
      text += ch;
      expected += utf8ToThaiBytes(ch, &misses);
      expectedMisses += misses;
    }
    SCOPED_TRACE(shift);
    std::size_t misses = 0;
    EXPECT_TRUE(utf8ToThaiBytes(text, &misses) == expected);
    EXPECT_EQ(misses, expectedMisses);
  }
}

TEST(ThaiUnicode, EveryTisCharacterRoundTrips) {
  std::string tis;
  for (int c = 0; c < 0x80; ++c) tis += static_cast<char>(c);
  for (int c = 0xA1; c <= 0xDA; ++c) tis += static_cast<char>(c);
  for (int c = 0xDF; c <= 0xFB; ++c) tis += static_cast<char>(c);
  std::size_t unmapped = 1;
  EXPECT_EQ(utf8ToThaiBytes(thaiBytesToUtf8(tis), &unmapped), tis);
  EXPECT_EQ(unmapped, 0u);
}

TEST(ThaiUnicode, RandomBytesGiveValidUtf8ThatComesBackTheSameLength) {
  std::mt19937 rng(3);
  std::string bytes(100000, '\0');
  for (char& ch : bytes) ch = static_cast<char>(rng());
  const std::string utf8 = thaiBytesToUtf8(bytes);
  std::size_t unmapped = 0;
  const std::string back = utf8ToThaiBytes(utf8, &unmapped);
  ASSERT_EQ(back.size(), bytes.size());
  // Only the bytes without a character come back as "?".
  std::size_t expectedMisses = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (back[i] == '?' && bytes[i] != '?') ++expectedMisses;
  }
  EXPECT_EQ(unmapped, expectedMisses);
  // Random garbage as UTF-8 never crashes and keeps one byte per decoded item at most.
  EXPECT_LE(utf8ToThaiBytes(bytes).size(), bytes.size());
}

}  // namespace
}  // namespace koraven::charset
