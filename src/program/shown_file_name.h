// The document's name as the user is shown it, in the editor's caption and wherever it is named.
#pragma once

#include <string>
#include <string_view>

#include "program/document_view.h"

namespace koraven::program {

// The text after the last "/", or the whole text: "\" is a character of a name like any other.
inline std::string_view fileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The untitled name itself, else the file's name part in upper case (ASCII letters only, so the
// bytes of other characters stay whole whatever the locale); the path keeps its case for every
// file operation. A control character (a line break in a name) shows as its symbol, U+2400 on
// (U+2421 for DEL), so the name stays on one line.
inline std::string shownFileName(std::string_view fileName) {
  if (fileName == UntitledName) return std::string(fileName);
  std::string name;
  for (const char c : fileNamePart(fileName)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      const unsigned picture = b == 0x7F ? 0x2421 : 0x2400 + b;  // three bytes of UTF-8
      name += static_cast<char>(0xE0 | (picture >> 12));
      name += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
      name += static_cast<char>(0x80 | (picture & 0x3F));
    } else {
      name += b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : c;
    }
  }
  return name;
}

}  // namespace koraven::program
