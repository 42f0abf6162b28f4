// File-dialog filters and names: the "description|pattern|..." notation in Qt's terms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koraven::platform::qt {

// "description|pattern|description|pattern|" (patterns separated by ";") to Qt name filters
// "description (pattern1 pattern2)", one per pair. An incomplete last pair and the empty entry
// after a trailing "|" are dropped; an empty pattern and "*.*" (every file on the original
// system, only dotted names under Qt) become "*".
std::vector<std::string> toQtFilters(std::string_view filter);

// path with "." + extension added when its last path part has no extension; unchanged when
// extension is empty or the path names a folder ("/" at the end).
std::string withDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace koraven::platform::qt
