// The window caption that names the document.
#include "document/document_state.h"

namespace koraven::document {

bool isUntitled(std::string_view fileName) { return fileName == UntitledName; }

std::string captionFor(std::string_view fileName) { return std::string(ProductName) + " - " + shownFileName(fileName); }

}  // namespace koraven::document
