// The fixed, reversible mapping between text-box bytes and the characters the widget shows.
#include "platform/display_codec.h"

#include <cstddef>

namespace koraven::platform {

std::u16string bytesToDisplay(std::string_view bytes, bool lineBreaks) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (lineBreaks && b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += u'\n';
      ++i;
      continue;
    }
    out += charset::charOfByte(b);
  }
  return out;
}

std::string displayToBytes(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char16_t c : text) {
    if (c == u'\n' || c == 0x2029) {  // the widget's line break and its block separator
      out += "\r\n";
      continue;
    }
    const int b = charset::byteOfChar(c);
    out += b >= 0 ? static_cast<char>(b) : '?';
  }
  return out;
}

}  // namespace koraven::platform
