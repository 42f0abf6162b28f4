// Byte text as the Unicode text other programs exchange (UTF-16), and their text back to bytes.
#include "charset/unicode_text.h"

#include <cstddef>

#include "charset/byte_chars.h"
#include "charset/thai_truetype_tables.h"

namespace koraven::charset {
namespace {

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0x0085; }

}  // namespace

std::u16string bytesToUnicode(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += u'\n';
      ++i;
      continue;
    }
    out += charOfByte(tables::kToTis[b]);
  }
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
    const int b = byteOfChar(c);
    out += b >= 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

}  // namespace koraven::charset
