// The window caption that names the document.
#pragma once

#include <string>
#include <string_view>

#include "program/document_view.h"
#include "program/shown_file_name.h"

namespace koraven::document {

using program::UntitledName;
inline constexpr std::string_view ProductName = "Koraven";

// The text after the last "/"; a backslash is part of a name.
using program::fileNamePart;

// Whether fileName stands for the untitled document. Only the untitled name itself does: a file
// whose name begins with "(", such as "(memo).txt", is a file like any other.
bool isUntitled(std::string_view fileName);

using program::shownFileName;

// "Koraven - " and the document's shown name.
std::string captionFor(std::string_view fileName);

}  // namespace koraven::document
