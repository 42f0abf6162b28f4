// The document's name as the user is shown it, in the editor's caption and wherever it is named.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "program/document_view.h"

namespace koraven::program {

// The untitled name itself, else the file's name (after the last "\" or "/") in upper case;
// the path keeps its case for every file operation.
inline std::string shownFileName(std::string_view fileName) {
  if (fileName == UntitledName) return std::string(fileName);
  const auto cut = fileName.find_last_of("\\/");
  std::string name(cut == std::string_view::npos ? fileName : fileName.substr(cut + 1));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace koraven::program
