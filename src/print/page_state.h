// Which page is drawn, what is known of the document's pages, and what the drawing is doing.
#pragma once

#include <limits>
#include <vector>

namespace koraven::print {

// The largest page number the preview's page-number dialog takes.
inline constexpr int MaxPages = 999;
// The last page while the walk has not reached the end of the text; also what the preview's
// Last page and printing all pages ask for: every page there is. No document has that many.
inline constexpr int UnknownLastPage = std::numeric_limits<int>::max();

struct PageState {
  bool printing = false;       // the surface is the printer, not the preview
  int pageNo = 1;              // the page to draw, from 1
  int lastPage = UnknownLastPage;
  // pageStart[k]: the 1-based text position where page k starts. The table grows as the walk
  // goes forward, so a document of any length keeps all its pages; the starts known are those
  // of pages 1 to knownPages().
  std::vector<int> pageStart;
  bool layoutPreview = false;  // the layout sample instead of the document
  bool reopenPreview = false;  // the preview closed for a zoom change and opens again
  bool drawing = false;        // a page drawing is running

  PageState() { resetCache(); }
  // Forgets every page start but the first one's, and the last page.
  void resetCache() {
    pageStart.assign(2, 0);
    pageStart[1] = 1;
    lastPage = UnknownLastPage;
  }
  int knownPages() const { return static_cast<int>(pageStart.size()) - 1; }
  // The start of page k, 0 while not known.
  int startOf(int k) const { return k >= 1 && k <= knownPages() ? pageStart[k] : 0; }
  void setStart(int k, int position) {
    if (k >= static_cast<int>(pageStart.size())) pageStart.resize(static_cast<std::size_t>(k) + 1, 0);
    pageStart[static_cast<std::size_t>(k)] = position;
  }
};

}  // namespace koraven::print
