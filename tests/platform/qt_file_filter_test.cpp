// The filter notation in Qt's terms, and the default extension.
#include "platform/qt/qt_file_filter.h"

#include <gtest/gtest.h>

namespace koraven::platform::qt {
namespace {

// The patterns are added to the description in brackets of their own, separated by spaces instead
// of semicolons, which is why "(*.TXT)" appears twice. Both "*.*" and an empty pattern become "*".
// A last description with no pattern after it is dropped, so "Text|*.txt|Dangling" gives one
// filter.
TEST(QtFileFilter, ConvertsDescriptionPatternPairs) {
  const struct {
    const char* filter;
    std::vector<std::string> qt;
  } cases[] = {
      {"テキストファイル (*.TXT)|*.TXT|CU-Writer ファイル (*.DOC)|*.DOC|すべてのファイル (*.*)|*.*|",
       {"テキストファイル (*.TXT) (*.TXT)", "CU-Writer ファイル (*.DOC) (*.DOC)",
        "すべてのファイル (*.*) (*)"}},
      {"Text|*.txt", {"Text (*.txt)"}},
      {"Text and docs|*.txt; *.doc;|", {"Text and docs (*.txt *.doc)"}},
      {"Anything||", {"Anything (*)"}},
      {"Text|*.txt|Dangling", {"Text (*.txt)"}},
      {"", {}},
      {"|", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(toQtFilters(c.filter), c.qt);
  }
}

// Only a dot in the last part of the path counts: "/home/u.d/memo" gets the extension. A dot at
// the very end counts too, so "memo." stays. An empty path or one ending in a slash has no name to
// extend.
TEST(QtFileFilter, AddsTheDefaultExtensionOnlyToNamesWithoutOne) {
  const struct {
    const char* path;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"/home/u/memo", "TXT", "/home/u/memo.TXT"},
      {"memo", "TXT", "memo.TXT"},
      {"/home/u/memo.txt", "TXT", "/home/u/memo.txt"},
      {"/home/u/memo.", "TXT", "/home/u/memo."},
      {"/home/u.d/memo", "TXT", "/home/u.d/memo.TXT"},
      {"C:\\DOCS\\MEMO", "TXT", "C:\\DOCS\\MEMO.TXT"},
      {"/home/u/", "TXT", "/home/u/"},
      {"/home/u/memo", "", "/home/u/memo"},
      {"", "TXT", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(withDefaultExtension(c.path, c.extension), c.expected);
  }
}

}  // namespace
}  // namespace koraven::platform::qt
