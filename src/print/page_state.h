// Which page is drawn, what is known of the document's pages, and what the drawing is doing.
#pragma once

#include <array>

namespace koraven::print {

inline constexpr int MaxPages = 999;
inline constexpr int UnknownLastPage = 32767;

struct PageState {
  bool printing = false;       // the surface is the printer, not the preview
  int pageNo = 1;              // the page to draw, from 1
  int lastPage = UnknownLastPage;
  // pageStart[k]: the 1-based text position where page k starts, 0 while not known.
  std::array<int, MaxPages + 1> pageStart{};
  bool layoutPreview = false;  // the layout sample instead of the document
  bool reopenPreview = false;  // the preview closed for a zoom change and opens again
  bool drawing = false;        // a page drawing is running

  PageState() { resetCache(); }
  // Forgets every page start but the first one's, and the last page.
  void resetCache() {
    pageStart.fill(0);
    pageStart[1] = 1;
    lastPage = UnknownLastPage;
  }
};

}  // namespace koraven::print
