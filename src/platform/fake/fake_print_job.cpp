// The recording print job.
#include "platform/fake/fake_print_job.h"

#include "charset/byte_class.h"

namespace koraven::platform::fake {

// Pages count from 0, and a page that was never started gives an empty list rather than an error.
std::vector<Drawn> Printout::texts(std::size_t page) const {
  std::vector<Drawn> result;
  if (page >= pages.size()) return result;
  for (const Drawn& d : pages[page])
    if (d.kind == Drawn::Kind::Text) result.push_back(d);
  return result;
}

// Width is summed byte by byte in twips. At font size 12 one character is 120, so "abc" measures
// 360, and a Far-East pair measures 240.
double fakeTextWidth(std::string_view text, const ControlFont& font, bool farEast) {
  const double one = font.size * 10;
  const charset::FontMode mode = charset::fontModeOf(farEast);
  double width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A lead byte that is the last byte of the text has no partner to take, so it falls through to
    // the branch below and is measured as a single byte.
    if (charset::isLeadByte(b, mode) && i + 1 < text.size()) {
      width += 2 * one;
      ++i;
    } else if (!charset::isCombining(b, mode)) {
      width += one;
    }
  }
  return width;
}

double fakeTextWidth(const MixedText& text, const ControlFont& font, bool farEast) {
  double width = 0;
  for (const TextPiece& piece : text) {
    if (!piece.utf8) {
      width += fakeTextWidth(piece.text, font, farEast);
      continue;
    }
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a three-byte
    // character adds its width once, at its first byte.
    for (const char c : piece.text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += font.size * 10;
  }
  return width;
}

// A job dropped without a successful end() counts as aborted, including one whose end() returned
// EndFailed.
FakePrintJob::~FakePrintJob() {
  if (!out_->ended) out_->aborted = true;
}

// Starts a page on first use after the previous one was ended. The reference is good only until
// another page is added to the vector.
std::vector<Drawn>& FakePrintJob::currentPage() {
  if (!pageOpen_) {
    out_->pages.emplace_back();
    pageOpen_ = true;
  }
  return out_->pages.back();
}

void FakePrintJob::drawText(double x, double y, std::string_view text) {
  currentPage().push_back({.kind = Drawn::Kind::Text, .x = x, .y = y, .text = std::string(text), .font = font_});
}

void FakePrintJob::drawMixedText(double x, double y, const MixedText& text) {
  std::string joined;
  for (const TextPiece& piece : text) joined += piece.text;
  currentPage().push_back(
      {.kind = Drawn::Kind::Text, .x = x, .y = y, .text = std::move(joined), .pieces = text, .font = font_});
}

void FakePrintJob::drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
  currentPage().push_back({.kind = Drawn::Kind::Line, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .font = font_, .rgb = rgb});
}

PrintStatus FakePrintJob::endPage() {
  // The setting counts pages from 1, and 0 means no failure. The return comes before any state
  // changes, so the page stays open and another call fails again.
  if (failEndPageAt_ > 0 && out_->pagesEnded + 1 == failEndPageAt_) return PrintStatus::PageFailed;
  // Called for its side effect: a page ended with nothing drawn on it still gets its empty entry
  // in pages.
  currentPage();
  pageOpen_ = false;
  ++out_->pagesEnded;
  return PrintStatus::Ok;
}

PrintStatus FakePrintJob::end() {
  if (failEnd_) return PrintStatus::EndFailed;
  out_->ended = true;
  return PrintStatus::Ok;
}

void FakePrintJob::abort() { out_->aborted = true; }

}  // namespace koraven::platform::fake
