// A file's bytes as the editor holds them once read: the one reader of Open and of printing from
// the command line.
#pragma once

#include <string>
#include <string_view>

#include "charset/conversion_progress.h"
#include "document/file_format.h"

namespace koraven::document {

// A CU-Writer document (by its name) cleaned up, any other file's format recognised (UTF-8 only
// with thaiProcessing) and decoded; then the text in the set typing produces, the Thai TrueType
// set with holdsThaiTrueType. *format gets the format found (the default for a CU-Writer one).
std::string editTextOfFile(std::string bytes, std::string_view path, bool thaiProcessing, bool holdsThaiTrueType,
                           charset::ConversionProgress& progress, FileFormat* format);

}  // namespace koraven::document
