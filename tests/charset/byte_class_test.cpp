// The byte class table: every Thai class and mark, and the Shift-JIS lead bytes of the Far-East
// reading, byte for byte.
#include "charset/byte_class.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "charset/thai_truetype.h"

namespace koraven::charset {
namespace {

using enum FontMode;

// True when code lies in one of the inclusive ranges.
bool inRanges(int code, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [first, last] : ranges)
    if (code >= first && code <= last) return true;
  return false;
}

TEST(CharClass, BoundariesOfEveryRange) {
  struct Row {
    unsigned char code;
    int cls;
  };
  constexpr std::array<Row, 50> kRows = {{
      {0x00, 0}, {0x1F, 0}, {0x20, 1}, {0x7F, 1}, {0x80, 2}, {0x81, 4}, {0x84, 4}, {0x85, 11},
      {0x86, 8}, {0x8F, 8}, {0x90, 2}, {0x91, 11}, {0x97, 11}, {0x98, 6}, {0x99, 4}, {0x9A, 4},
      {0x9B, 8}, {0x9F, 8}, {0xA0, 11}, {0xA1, 2}, {0xC3, 2}, {0xC4, 9}, {0xC5, 2}, {0xC6, 9},
      {0xCE, 2}, {0xCF, 10}, {0xD0, 3}, {0xD1, 6}, {0xD2, 3}, {0xD3, 3}, {0xD4, 4}, {0xD7, 4},
      {0xD8, 5}, {0xDA, 5}, {0xDB, 11}, {0xDF, 11}, {0xE0, 7}, {0xE4, 7}, {0xE5, 9}, {0xE6, 10},
      {0xE7, 4}, {0xE8, 8}, {0xEC, 8}, {0xED, 4}, {0xEE, 4}, {0xEF, 11}, {0xFB, 11}, {0xFC, 5},
      {0xFE, 5}, {0xFF, 11},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(static_cast<int>(r.code));
    EXPECT_EQ(charClass(r.code), r.cls);
    EXPECT_EQ(isCombining(r.code, Thai), r.cls == 4 || r.cls == 5 || r.cls == 6 || r.cls == 8);
  }
}

TEST(CharClass, EveryCodeTakesTheFirstRangeThatHoldsIt) {
  struct Range {
    int first, last, cls;
  };
  // In the order the ranges are tried; a code in none of them is "other" (11).
  constexpr std::array<Range, 25> kRanges = {{
      {0x00, 0x1F, 0}, {0x20, 0x7F, 1},
      {0xC4, 0xC4, 9}, {0xC6, 0xC6, 9}, {0xE5, 0xE5, 9},
      {0x80, 0x80, 2}, {0x90, 0x90, 2}, {0xA1, 0xCE, 2},
      {0xD0, 0xD0, 3}, {0xD2, 0xD3, 3},
      {0x81, 0x84, 4}, {0x99, 0x9A, 4}, {0xD4, 0xD7, 4}, {0xE7, 0xE7, 4}, {0xED, 0xEE, 4},
      {0xD8, 0xDA, 5}, {0xFC, 0xFE, 5},
      {0x98, 0x98, 6}, {0xD1, 0xD1, 6},
      {0xE0, 0xE4, 7},
      {0x86, 0x8F, 8}, {0x9B, 0x9F, 8}, {0xE8, 0xEC, 8},
      {0xCF, 0xCF, 10}, {0xE6, 0xE6, 10},
  }};
  for (int code = 0; code <= 0xFF; ++code) {
    int want = 11;
    for (const Range& r : kRanges) {
      if (code >= r.first && code <= r.last) {
        want = r.cls;
        break;
      }
    }
    SCOPED_TRACE(code);
    EXPECT_EQ(charClass(static_cast<unsigned char>(code)), want);
    EXPECT_EQ(isCombining(static_cast<unsigned char>(code), Thai),
              want == 4 || want == 5 || want == 6 || want == 8);
  }
}

TEST(CharClass, EveryVariantCodeHasTheClassOfItsCharacter) {
  for (int code = 0x80; code <= 0xFF; ++code) {
    unsigned char tis = static_cast<unsigned char>(code);
    if (!toTisChar(tis)) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(charClass(static_cast<unsigned char>(code)), charClass(tis));
  }
}

// The marks that make a Thai character cell, as the page composition lists them, and the
// characters its cluster rules name.
TEST(ByteClass, NamedThaiCharactersByteForByte) {
  for (int code = 0; code <= 0xFF; ++code) {
    SCOPED_TRACE(code);
    const auto b = static_cast<unsigned char>(code);
    EXPECT_EQ(isCombining(b, Thai), inRanges(code, {{0x81, 0x84}, {0x86, 0x8F}, {0x98, 0x9F}, {0xD1, 0xD1},
                                                    {0xD4, 0xDA}, {0xE7, 0xEE}, {0xFC, 0xFE}}));
    EXPECT_EQ(isMaiHanAkat(b), code == 0xD1 || code == 0x98);
    EXPECT_EQ(isLeadingVowel(b), inRanges(code, {{0xE0, 0xE4}}));
    // Not the low forms 0x86-0x8F, which stand where there is no upper vowel.
    EXPECT_EQ(isHighToneMark(b), inRanges(code, {{0xE8, 0xEC}, {0x9B, 0x9F}}));
  }
}

// The ranges overlap: under a Far-East font the Thai marks and vowels from 0x81 up are lead
// bytes, and no byte is a mark.
TEST(ByteClass, TheFontModeDecidesBetweenMarksAndLeadBytes) {
  for (int code = 0; code <= 0xFF; ++code) {
    SCOPED_TRACE(code);
    const auto b = static_cast<unsigned char>(code);
    EXPECT_EQ(isLeadByte(b, FarEast), inRanges(code, {{0x81, 0x9F}, {0xE0, 0xFC}}));
    EXPECT_FALSE(isLeadByte(b, Thai));
    EXPECT_FALSE(isCombining(b, FarEast));
  }
  EXPECT_EQ(fontModeOf(true), FarEast);
  EXPECT_EQ(fontModeOf(false), Thai);
}

}  // namespace
}  // namespace koraven::charset
