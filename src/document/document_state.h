// The one document's identity and state, and the window caption that names it.
#pragma once

#include <string>
#include <string_view>

namespace koraven::document {

inline constexpr std::string_view UntitledName = "(無題)";
inline constexpr std::string_view ProductName = "Koraven";

struct DocumentState {
  std::string fileName{UntitledName};  // a path, or a name beginning with "(" when untitled
  bool modified = false;
  bool operationCancelled = false;
};

// The text after the last path separator ("\" or "/"); the whole name when there is none.
std::string fileNamePart(std::string_view path);

// "Koraven - " and the document's name: the untitled name itself, else the file's name in
// upper case (the path keeps its case for every file operation).
std::string captionFor(std::string_view fileName);

}  // namespace koraven::document
