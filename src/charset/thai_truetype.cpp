// TIS-620 and the Thai TrueType set (TIS-620 plus positional variant codes), both ways.
#include "charset/thai_truetype.h"

#include <array>
#include <cstddef>

#include "charset/thai_truetype_tables.h"

namespace koraven::charset {

bool toTisChar(unsigned char& c) {
  const unsigned char tis = tables::kToTis[c];
  if (tis == c) return false;
  c = tis;
  return true;
}

int toThaiTrueTypeChar(unsigned char& current, unsigned char& previous,
                       unsigned char& beforePrevious) {
  using namespace tables;
  const unsigned char c = current;
  const unsigned char p = previous;
  if (c == 0xD3) {  // ำ turns a low tone mark chosen one step early back into a high one
    if (p >= 0x86 && p <= 0x8A) {
      previous = static_cast<unsigned char>(p + 0x15);
      return -1;
    }
    if (p >= 0x8B && p <= 0x8F) {
      previous = static_cast<unsigned char>(p + 0x5D);
      return -1;
    }
    return 0;
  }
  if (isUpperVowel(c)) {
    if (!isTallConsonant(p)) return 0;
    current = c == 0xD1 ? 0x98 : c == 0xE7 ? 0x9A : static_cast<unsigned char>(c - 0x53);
    return 1;
  }
  if (isLowerVowel(c)) {
    if (p == 0xAD) {
      previous = 0x90;
      return -1;
    }
    if (p == 0xAE || p == 0xAF) {
      current = static_cast<unsigned char>(c + 0x24);
      return 1;
    }
    if (p == 0xB0) {
      previous = 0x80;
      return -1;
    }
    return 0;
  }
  if (isToneMark(c)) {
    if (isUpperVowel(p)) return 0;  // the plain codes are the high forms
    if (isShiftedUpperVowel(p)) {
      current = static_cast<unsigned char>(c - 0x4D);
    } else if (isTallConsonant(p) || (isLowerVowel(p) && isTallConsonant(beforePrevious))) {
      current = static_cast<unsigned char>(c - 0x62);
    } else {
      current = static_cast<unsigned char>(c - 0x5D);
    }
    return 1;
  }
  return 0;
}

void convertToTis(std::string& text) {
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) bytes[i] = tables::kToTis[bytes[i]];
}

void convertToThaiTrueType(std::string& text) {
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  const std::size_t n = text.size();
  unsigned char previous = ' ';
  unsigned char beforePrevious = ' ';
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char current = bytes[i];
    if (tables::kRuleByte[current]) {
      const int result = toThaiTrueTypeChar(current, previous, beforePrevious);
      if (result == 1) {
        bytes[i] = current;
      } else if (result == -1 && i > 0) {
        bytes[i - 1] = previous;
      }
    }
    beforePrevious = previous;
    previous = current;
  }
}

}  // namespace koraven::charset
