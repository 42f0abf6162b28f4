// One distinct Unicode character for every byte: how a byte is shown and offered as text.
#include "charset/byte_chars.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "charset/positional_forms.h"

namespace koraven::charset {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 + b for the C0 controls
constexpr char16_t kDeletePicture = 0x2421;

// 0x85, 0x91-0x97, 0xA0, 0xDB-0xDE and 0xFF are no character of TIS-620 or of the Thai TrueType
// set. They are numbered in byte order, so they stay distinct from one another and from
// anything the controls or the Thai sets are shown as.
constexpr std::array<unsigned char, 14> kUndefinedBytes = {
    0x85, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0xA0, 0xDB, 0xDC, 0xDD, 0xDE, 0xFF};
constexpr char16_t negativeCircledNumber(std::size_t n) {  // n = 1..20
  return static_cast<char16_t>(n <= 10 ? 0x2776 + (n - 1) : 0x24EB + (n - 11));
}

constexpr std::array<char16_t, 256> kCharOfByte = [] {
  std::array<char16_t, 256> m{};
  for (int b = 0x00; b <= 0x1F; ++b) m[b] = static_cast<char16_t>(kControlPictures + b);
  m[0x09] = u'\t';
  for (int b = 0x20; b <= 0x7E; ++b) m[b] = static_cast<char16_t>(b);
  m[0x7F] = kDeletePicture;
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (kPositionalFormOfByte[b] != 0) m[b] = kPositionalFormOfByte[b];
  }
  for (int b = 0xA1; b <= 0xDA; ++b) m[b] = static_cast<char16_t>(0x0E01 + (b - 0xA1));
  for (int b = 0xDF; b <= 0xFB; ++b) m[b] = static_cast<char16_t>(0x0E3F + (b - 0xDF));
  for (std::size_t i = 0; i < kUndefinedBytes.size(); ++i)
    m[kUndefinedBytes[i]] = negativeCircledNumber(i + 1);
  return m;
}();

// The bytes of the characters above U+00FF, looked up by their place in a few ranges.
struct Range {
  char16_t first;
  char16_t last;
};
constexpr std::array<Range, 5> kRanges = {{
    {0x0E01, 0x0E5B},  // Thai
    {kFirstPositionalForm, kLastPositionalForm},
    {kControlPictures, kDeletePicture},
    {0x2776, 0x277F},  // ❶-❿
    {0x24EB, 0x24F4},  // ⓫-⓴
}};

constexpr std::size_t kRangeSlots = 0x100;
// kByteOfRange[r][c - first] = byte + 1, or 0 when no byte is shown as that character.
constexpr std::array<std::array<std::uint16_t, kRangeSlots>, kRanges.size()> kByteOfRange = [] {
  std::array<std::array<std::uint16_t, kRangeSlots>, kRanges.size()> m{};
  for (int b = 0; b < 256; ++b) {
    const char16_t c = kCharOfByte[b];
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
      if (c >= kRanges[r].first && c <= kRanges[r].last) {
        m[r][c - kRanges[r].first] = static_cast<std::uint16_t>(b + 1);
      }
    }
  }
  return m;
}();

}  // namespace

char16_t charOfByte(unsigned char b) { return kCharOfByte[b]; }

int byteOfChar(char16_t c) {
  if (c == u'\t' || (c >= 0x20 && c <= 0x7E)) return c;
  for (std::size_t r = 0; r < kRanges.size(); ++r) {
    if (c >= kRanges[r].first && c <= kRanges[r].last) return kByteOfRange[r][c - kRanges[r].first] - 1;
  }
  return -1;
}

}  // namespace koraven::charset
