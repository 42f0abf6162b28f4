// Shift-JIS (CP932) bytes as widget characters, for text boxes under a Far-East font.
#pragma once

#include <cstdint>
#include <vector>

namespace koraven::platform::qt {

// The double-byte characters of CP932 that survive a round trip, read once through ICU.
// Single bytes: ASCII and the controls as the display codec shows them, 0xA1-0xDF as the
// half-width katakana; every other byte, and every pair that is no character, as the display
// codec shows it, so any byte string survives.
class FarEastCodec {
 public:
  static const FarEastCodec& instance();

  // The character of a single byte in this mode.
  char16_t charOfByte(unsigned char b) const;
  // The single byte a character stands for, or -1.
  int byteOfChar(char16_t c) const;
  // The character of the pair lead, trail, or 0 when the pair is none.
  char16_t charOfPair(unsigned char lead, unsigned char trail) const;
  // The pair (lead * 256 + trail) a character stands for, or 0.
  std::uint16_t pairOfChar(char16_t c) const;

 private:
  FarEastCodec();
  std::vector<char16_t> charOfPair_;      // indexed by lead * 256 + trail
  std::vector<std::uint16_t> pairOfChar_;  // indexed by the character
};

}  // namespace koraven::platform::qt
