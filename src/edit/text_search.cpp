// The find logic on byte text: a plain substring search, optionally ignoring the case of a-z.
#include "edit/text_search.h"

#include <algorithm>

#include "charset/byte_class.h"

namespace koraven::edit {
namespace {

using charset::FontMode;
using charset::isLeadByte;

// Which bytes begin a character under a Far-East font, one more entry for the end of the text.
std::vector<bool> characterStarts(std::string_view text) {
  std::vector<bool> starts(text.size() + 1, false);
  for (std::size_t i = 0; i < text.size(); ++i) {
    starts[i] = true;
    // A lead byte that is the last byte of the text has no trail byte and stands as a character by
    // itself. Lead, trail, "A" gives true, false, true, and true for the end.
    if (isLeadByte(static_cast<unsigned char>(text[i]), FontMode::FarEast) && i + 1 < text.size()) ++i;
  }
  // Lets a match that runs up to the end of the text pass onCharacters, which looks at the entry
  // just past the match.
  starts[text.size()] = true;
  return starts;
}

// Only a-z change: Thai bytes and Japanese characters compare as they are.
std::string upperCased(std::string_view text, bool farEast) {
  const FontMode mode = charset::fontModeOf(farEast);
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 'a' + 'A');
    else if (isLeadByte(b, mode)) ++i;  // its trail byte may look like a letter
  }
  return out;
}

}  // namespace

bool searchEqual(std::string_view a, std::string_view b, const SearchOptions& options) {
  // Upper-casing keeps the byte count, so texts of different length can't be equal in either mode.
  if (a.size() != b.size()) return false;
  if (options.matchCase) return a == b;
  return upperCased(a, options.farEast) == upperCased(b, options.farEast);
}

TextSearch::TextSearch(std::string text, std::string_view needle, const SearchOptions& options)
    : options_(options), text_(std::move(text)), needle_(needle) {
  // The upper-cased copy has the same length as the text, so a position found in it holds for the
  // text and for charStart_ as well.
  if (!options.matchCase) {
    haystack_ = upperCased(text_, options.farEast);
    needle_ = upperCased(needle_, options.farEast);
  }
  if (options.farEast) charStart_ = characterStarts(text_);
}

// charStart_ is empty only without a Far-East font, since it otherwise has at least the end entry;
// then every byte position counts.
bool TextSearch::onCharacters(std::size_t start) const {
  return charStart_.empty() || (charStart_[start] && charStart_[start + needle_.size()]);
}

std::string_view TextSearch::haystack() const { return options_.matchCase ? text_ : haystack_; }

int TextSearch::firstFrom(int from) const {
  const std::string_view hay = haystack();
  if (needle_.empty()) return -1;
  // A negative from searches from 0. After a match that cuts a character the search moves on by
  // one byte, not by the needle's length, because a whole-character match may overlap the rejected
  // one.
  for (std::size_t at = hay.find(needle_, static_cast<std::size_t>(std::max(from, 0))); at != std::string_view::npos;
       at = hay.find(needle_, at + 1)) {
    if (onCharacters(at)) return static_cast<int>(at);
  }
  return -1;
}

int TextSearch::lastAtOrBefore(int at) const {
  const std::string_view hay = haystack();
  if (needle_.empty() || at < 0) return -1;
  // Position 0 has to end the loop: pos - 1 would wrap to the largest value and rfind would start
  // again from the end of the text.
  for (std::size_t pos = hay.rfind(needle_, static_cast<std::size_t>(at)); pos != std::string_view::npos;
       pos = pos == 0 ? std::string_view::npos : hay.rfind(needle_, pos - 1)) {
    if (onCharacters(pos)) return static_cast<int>(pos);
  }
  return -1;
}

int findText(const platform::TextBox& edit, std::string_view s, const SearchOptions& options) {
  if (s.empty()) return 0;
  return findText(edit, TextSearch(edit.text(), s, options), s, options);
}

int findText(const platform::TextBox& edit, const TextSearch& search, std::string_view s, const SearchOptions& options) {
  if (s.empty()) return 0;
  // With "ab" selected at offset 4, p is 5; downward searches from offset 5, upward from 3. Adding
  // 1 to the result turns -1 into 0, not found.
  int p = edit.selStart() + 1;  // 1-based
  const bool onOccurrence = searchEqual(edit.selText(), s, options);
  if (options.downward) {
    if (onOccurrence) ++p;
    return search.firstFrom(p - 1) + 1;
  }
  if (onOccurrence) --p;
  // The candidate at p itself counts: an occurrence starting at the caret is found.
  return search.lastAtOrBefore(p - 1) + 1;
}

std::vector<platform::TextChange> ReplaceAllPlan::changes() const {
  std::vector<platform::TextChange> out;
  out.reserve(starts.size());
  for (const int start : starts) out.push_back({.start = start, .length = length, .bytes = replacement});
  return out;
}

ReplaceAllPlan planReplaceAll(const TextSearch& search, int firstStart, std::string_view replacement,
                              bool downward) {
  const int n = search.needleLength();
  ReplaceAllPlan plan{.length = n, .replacement = std::string(replacement)};
  std::vector<int>& found = plan.starts;
  if (downward) {
    for (int q = firstStart; q >= 0; q = search.firstFrom(q + n)) found.push_back(q);
  } else {
    // Stepping back by n keeps the occurrences apart: "aa" in "aaaa" from 2 gives 2, then 0, then
    // stops.
    for (int q = firstStart; q >= 0; q = q - n < 0 ? -1 : search.lastAtOrBefore(q - n)) found.push_back(q);
    std::reverse(found.begin(), found.end());
  }
  if (found.empty()) return plan;
  const int last = downward ? found.back() : found.front();
  // Where the last replacement's text ends in the new text.
  const int shift = static_cast<int>(replacement.size()) - n;
  const int replacedBefore = downward ? plan.count() - 1 : 0;
  // Starts 0, 4, 8 of length 2 with a 3-byte replacement: downward 8 + 2 * 1 + 3 = 13, upward 0 +
  // 3 = 3, as nothing before that occurrence changes.
  plan.caretAfter = last + replacedBefore * shift + static_cast<int>(replacement.size());
  return plan;
}

}  // namespace koraven::edit
