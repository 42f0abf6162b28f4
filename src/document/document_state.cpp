// The window caption that names the document.
#include "document/document_state.h"

namespace koraven::document {

std::string fileNamePart(std::string_view path) {
  auto cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

bool isUntitled(std::string_view fileName) { return fileName == UntitledName; }

std::string captionFor(std::string_view fileName) { return std::string(ProductName) + " - " + shownFileName(fileName); }

}  // namespace koraven::document
