// The find logic on byte text: a plain substring search, optionally ignoring the case of a-z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_box.h"

namespace koraven::edit {

struct SearchOptions {
  bool matchCase = false;  // unchecked: a-z and A-Z are equal, every other byte only to itself
  bool downward = true;
  // The edit font is a Far-East one: the text is Shift-JIS, a match starts and ends on whole
  // characters and the trail byte of a double-byte character is never upper-cased.
  bool farEast = false;
};

// Equal as the search compares: exactly, or after upper-casing a-z on both sides.
bool searchEqual(std::string_view a, std::string_view b, const SearchOptions& options);

// One text prepared for repeated searches of one string, without copying it again per search.
class TextSearch {
 public:
  TextSearch(std::string text, std::string_view needle, const SearchOptions& options);

  // The 0-based start of the first occurrence at or after from, or -1.
  int firstFrom(int from) const;
  // The 0-based start of the last occurrence that starts at or before at, or -1.
  int lastAtOrBefore(int at) const;

  // The text as it came in (not upper-cased).
  const std::string& text() const { return text_; }
  int needleLength() const { return static_cast<int>(needle_.size()); }

 private:
  bool onCharacters(std::size_t start) const;
  std::string_view haystack() const;

  SearchOptions options_;
  std::string text_;
  std::string haystack_;  // upper-cased when the case does not matter, else empty
  std::string needle_;
  std::vector<bool> charStart_;  // Far-East only: which bytes begin a character (and the end)
};

// FindText on the edit box: from its selection in the direction of the options, the 1-based
// position of the occurrence of s found, or 0. A selection equal to s is stepped over by one
// byte, so the current occurrence is not found again but one overlapping it is.
int findText(const platform::TextBox& edit, std::string_view s, const SearchOptions& options);
// The same on a search of the box's text prepared for s.
int findText(const platform::TextBox& edit, const TextSearch& search, std::string_view s, const SearchOptions& options);

// What Replace All does, worked out on the text before one replacement is made: every
// occurrence from the selected one on, each search after a replacement continuing beyond the
// replaced occurrence (after it downward, before it upward), so replaced text is never searched
// again. Applied to the box as one change of each occurrence (TextBox::replaceEach).
struct ReplaceAllPlan {
  std::vector<int> starts;  // the occurrences replaced, ascending
  int length = 0;           // of each occurrence
  std::string replacement;
  int caretAfter = 0;  // after the text that replaced the last occurrence found

  int count() const { return static_cast<int>(starts.size()); }
  // The changes for the box; they point into replacement.
  std::vector<platform::TextChange> changes() const;
};
ReplaceAllPlan planReplaceAll(const TextSearch& search, int firstStart, std::string_view replacement,
                              bool downward);

}  // namespace koraven::edit
