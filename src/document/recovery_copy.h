// A recovery copy: the unsaved text of a document and what the document needs to come back as
// it was, written as one file that tells a whole copy from a damaged one.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "document/file_format.h"
#include "platform/file_system.h"

namespace koraven::document {

struct RecoveryCopy {
  std::string fileName;  // the document's name; the untitled name for an untitled document
  FileFormat format;
  bool fromDoc = false;  // read from a CU-Writer document
  std::optional<platform::DiskStamp> diskStamp;
  // The text is held in the Thai TrueType set (as typing makes it while that setting is on),
  // not as the file holds it.
  bool heldInThaiTrueType = false;
  std::chrono::system_clock::time_point keptAt;  // to the second
  std::string text;  // the edit text, byte for byte
  bool operator==(const RecoveryCopy&) const = default;
};

// The longest copy read back: far beyond any document the editor opens, short of a file that
// would only fill the memory.
inline constexpr std::size_t MaxRecoveryCopySize = std::size_t{64} << 20;

// The copy as the bytes of its file: a small header of text lines (the name and the text
// counted in bytes, so that any byte may stand in them) and the text.
std::string recoveryCopyBytes(const RecoveryCopy& copy);

// The copy those bytes hold; none when they are not one whole copy (cut short, damaged, too
// long, or another kind of file).
std::optional<RecoveryCopy> readRecoveryCopy(std::string_view bytes);

}  // namespace koraven::document
