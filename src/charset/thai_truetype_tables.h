// Byte tables and character classes behind the TIS-620 / Thai TrueType conversions.
#pragma once

#include <array>
#include <cstddef>

namespace koraven::charset::tables {

using ByteMap = std::array<unsigned char, 256>;
using ByteSet = std::array<bool, 256>;

// Each variant code to the TIS-620 character it stands for; every other code to itself.
constexpr ByteMap kToTis = [] {
  ByteMap m{};
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<unsigned char>(i);
  m[0x80] = 0xB0;
  for (int c = 0x81; c <= 0x84; ++c) m[c] = static_cast<unsigned char>(c + 0x53);  // ิ ี ึ ื
  for (int c = 0x86; c <= 0x8A; ++c) m[c] = static_cast<unsigned char>(c + 0x62);  // low-left tones
  for (int c = 0x8B; c <= 0x8F; ++c) m[c] = static_cast<unsigned char>(c + 0x5D);  // low tones
  m[0x90] = 0xAD;
  m[0x98] = 0xD1;
  m[0x99] = 0xED;
  m[0x9A] = 0xE7;
  for (int c = 0x9B; c <= 0x9F; ++c) m[c] = static_cast<unsigned char>(c + 0x4D);  // high-left tones
  for (int c = 0xFC; c <= 0xFE; ++c) m[c] = static_cast<unsigned char>(c - 0x24);  // lowered ุ ู ฺ
  return m;
}();

constexpr bool isTallConsonant(unsigned char c) { return c == 0xBB || c == 0xBD || c == 0xBF; }
constexpr bool isUpperVowel(unsigned char c) {
  return c == 0xD1 || (c >= 0xD4 && c <= 0xD7) || c == 0xE7;
}
constexpr bool isShiftedUpperVowel(unsigned char c) {
  return (c >= 0x81 && c <= 0x84) || (c >= 0x98 && c <= 0x9A);
}
constexpr bool isLowerVowel(unsigned char c) { return c >= 0xD8 && c <= 0xDA; }
constexpr bool isToneMark(unsigned char c) { return c >= 0xE8 && c <= 0xEC; }

// The codes whose positional form depends on the character before them.
constexpr ByteSet kRuleByte = [] {
  ByteSet s{};
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    s[c] = b == 0xD3 || isUpperVowel(b) || isLowerVowel(b) || isToneMark(b);
  }
  return s;
}();

}  // namespace koraven::charset::tables
