// Filter-notation conversion and the default extension, kept free of widgets so they can be tested.
#include "platform/qt/qt_file_filter.h"

#include <algorithm>

namespace koraven::platform::qt {

namespace {

// Empty parts are kept, so toQtFilters can count on descriptions at even positions: "A|*.a|" gives
// "A", "*.a" and "". The parts are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string qtPatterns(std::string_view patterns) {
  std::string out;
  for (std::string_view p : split(patterns, ';')) {
    p = trim(p);
    // A doubled or trailing ";" leaves an empty part; skipping it keeps "*.a;;*.b" at "*.a *.b".
    if (p.empty()) continue;
    if (!out.empty()) out += ' ';
    out += p == "*.*" ? "*" : std::string(p);
  }
  return out.empty() ? "*" : out;
}

}  // namespace

std::vector<std::string> toQtFilters(std::string_view filter) {
  std::vector<std::string_view> entries = split(filter, '|');
  std::vector<std::string> filters;
  for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
    // Only a wholly empty pair is skipped; a description without a pattern stays and gets "*".
    if (entries[i].empty() && entries[i + 1].empty()) continue;
    filters.push_back(std::string(trim(entries[i])) + " (" + qtPatterns(entries[i + 1]) + ")");
  }
  return filters;
}

std::string withDefaultExtension(std::string_view path, std::string_view extension) {
  if (extension.empty() || path.empty()) return std::string(path);
  const std::size_t slash = path.find_last_of("/\\");
  // Dots count in the last part alone: "/a.b/list" with "txt" becomes "/a.b/list.txt", while
  // "list." and ".list" already hold a dot and stay as they are.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name.find('.') != std::string_view::npos) return std::string(path);
  return std::string(path) + "." + std::string(extension);
}

}  // namespace koraven::platform::qt
