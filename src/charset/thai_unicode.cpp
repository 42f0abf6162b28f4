// Thai one-byte text (TIS-620 and the Thai TrueType variant codes) to and from UTF-8.
#include "charset/thai_unicode.h"

#include "charset/thai_truetype_tables.h"
#include "platform/display_codec.h"

namespace koraven::charset {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isTisThai(unsigned char b) { return (b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB); }

// The positional forms Thai fonts carry, at the code points the display codec gives them.
constexpr char32_t kFirstPositionalForm = 0xF700;
constexpr char32_t kLastPositionalForm = 0xF71A;

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one sequence at pos and advances pos. An ill-formed sequence gives kInvalid and
// consumes its maximal valid prefix (at least one byte), so one bad sequence is one "?".
constexpr char32_t kInvalid = 0xFFFFFFFF;
char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int more;
  char32_t cp;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kInvalid;
  }
  for (int k = 0; k < more; ++k) {
    if (pos >= s.size()) return kInvalid;
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < low || b > high) return kInvalid;
    low = 0x80, high = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

// The TIS-620 byte of a code point, or 0 when it has none.
unsigned char tisOf(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp >= 0x0E01 && cp <= 0x0E5B) {
    const auto b = static_cast<unsigned char>(cp - 0x0E00 + 0xA0);
    return isTisThai(b) ? b : 0;
  }
  if (cp >= kFirstPositionalForm && cp <= kLastPositionalForm) {
    // The variant code of the form, then the base character it stands for.
    const int variant = platform::byteOfDisplayChar(static_cast<char16_t>(cp));
    return variant < 0 ? 0 : tables::kToTis[variant];
  }
  return 0;
}

}  // namespace

std::string thaiBytesToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const unsigned char b = tables::kToTis[static_cast<unsigned char>(ch)];
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      appendUtf8(out, isTisThai(b) ? char32_t{0x0E00} + (b - 0xA0) : kReplacement);
    }
  }
  return out;
}

std::string utf8ToThaiBytes(std::string_view utf8, std::size_t* unmapped) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t misses = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = decodeUtf8(utf8, pos);
    // U+0000 is the one character whose byte is 0, so it needs no lookup.
    const unsigned char b = cp == kInvalid ? 0 : cp == 0 ? 0 : tisOf(cp);
    if (b == 0 && cp != 0) {
      out += '?';
      ++misses;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (unmapped != nullptr) *unmapped = misses;
  return out;
}

}  // namespace koraven::charset
