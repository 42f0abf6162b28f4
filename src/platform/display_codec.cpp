// The fixed, reversible mapping between text-box bytes and the characters the widget shows.
#include "platform/display_codec.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "charset/thai_truetype_tables.h"

namespace koraven::platform {
namespace {

constexpr char16_t kControlPictures = 0x2400;  // U+2400 + b for the C0 controls
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kPrivateBase = 0xF700;     // positional forms and bytes no set defines

// The shown character of every byte.
constexpr std::array<char16_t, 256> kDisplayOfByte = [] {
  std::array<char16_t, 256> m{};
  for (int b = 0x00; b <= 0x1F; ++b) m[b] = static_cast<char16_t>(kControlPictures + b);
  m[0x09] = u'\t';                                                        // TAB as itself
  for (int b = 0x20; b <= 0x7E; ++b) m[b] = static_cast<char16_t>(b);     // ASCII
  m[0x7F] = kDeletePicture;
  // 0x80-0x9F, 0xFC-0xFE: the positional forms Thai fonts carry, U+F700-U+F71A in this order.
  constexpr std::array<unsigned char, 0x1B> variants = {
      0x80, 0x81, 0x82, 0x83, 0x84,  // F700-F704
      0x86, 0x87, 0x88, 0x89, 0x8A,  // F705-F709
      0x8B, 0x8C, 0x8D, 0x8E, 0x8F,  // F70A-F70E
      0x90, 0x98, 0x99, 0x9A,        // F70F-F712
      0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // F713-F717
      0xFC, 0xFD, 0xFE,              // F718-F71A
  };
  for (std::size_t i = 0; i < variants.size(); ++i)
    m[variants[i]] = static_cast<char16_t>(kPrivateBase + i);
  for (int b = 0xA1; b <= 0xDA; ++b) m[b] = static_cast<char16_t>(0x0E01 + (b - 0xA1));  // TIS-620
  for (int b = 0xDF; b <= 0xFB; ++b) m[b] = static_cast<char16_t>(0x0E3F + (b - 0xDF));
  // 0x85, 0x91-0x97, 0xA0, 0xDB-0xDE, 0xFF: no character in either set; U+F700 + b keeps them
  // distinct from the positional forms and from anything a real text contains.
  for (int b : {0x85, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0xA0, 0xDB, 0xDC, 0xDD, 0xDE, 0xFF})
    m[b] = static_cast<char16_t>(kPrivateBase + b);
  return m;
}();

// The byte of each character U+F700 + n, or -1.
constexpr std::array<std::int16_t, 256> kByteOfPrivate = [] {
  std::array<std::int16_t, 256> m{};
  for (auto& v : m) v = -1;
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char16_t c = kDisplayOfByte[b];
    if (c >= kPrivateBase && c <= kPrivateBase + 0xFF) m[c - kPrivateBase] = static_cast<std::int16_t>(b);
  }
  return m;
}();

void appendUtf16(std::u16string& out, std::string_view bytes, bool lineBreaks, bool standardThai) {
  out.reserve(out.size() + bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (lineBreaks && b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += u'\n';
      ++i;
      continue;
    }
    if (standardThai) b = charset::tables::kToTis[b];
    out += kDisplayOfByte[b];
  }
}

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0x0085; }

}  // namespace

char16_t displayCharOfByte(unsigned char b) { return kDisplayOfByte[b]; }

int byteOfDisplayChar(char16_t c) {
  if (c == u'\t' || (c >= 0x20 && c <= 0x7E)) return c;
  if (c >= kControlPictures && c < kControlPictures + 0x20 && c != kControlPictures + 0x09)
    return c - kControlPictures;
  if (c == kDeletePicture) return 0x7F;
  if (c >= 0x0E01 && c <= 0x0E3A) return c - 0x0E01 + 0xA1;
  if (c >= 0x0E3F && c <= 0x0E5B) return c - 0x0E3F + 0xDF;
  if (c >= kPrivateBase && c <= kPrivateBase + 0xFF) return kByteOfPrivate[c - kPrivateBase];
  return -1;
}

std::u16string bytesToDisplay(std::string_view bytes, bool lineBreaks) {
  std::u16string out;
  appendUtf16(out, bytes, lineBreaks, false);
  return out;
}

std::string displayToBytes(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    if (c == u'\n' || c == 0x2029) {
      out += "\r\n";
      continue;
    }
    const int b = byteOfDisplayChar(c);
    out += b >= 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

std::u16string bytesToUnicode(std::string_view bytes) {
  std::u16string out;
  appendUtf16(out, bytes, true, true);
  return out;
}

std::string unicodeToBytes(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (isLineEnd(c)) {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += "\r\n";
      continue;
    }
    if (c < 0x20 || c == 0x7F) {  // a control character from outside stays that control byte
      out += static_cast<char>(c);
      continue;
    }
    if (c == 0x00A0) {
      out += ' ';
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;  // one "?" for the whole code point
    const int b = byteOfDisplayChar(c);
    out += b >= 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

}  // namespace koraven::platform
