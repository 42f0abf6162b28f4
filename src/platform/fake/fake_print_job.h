// A print job that records what is drawn, page by page, with simple fixed metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/print_surface.h"

namespace koraven::platform::fake {

// One thing drawn: a text at its top-left corner, or a line from (x, y) to (x2, y2).
struct Drawn {
  enum class Kind { Text, Line } kind = Kind::Text;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  std::string text;  // the bytes as given; for a line of pieces, the pieces one after another
  MixedText pieces;  // a line of pieces as given
  ControlFont font;
  std::uint32_t rgb = 0;
};

// What one job printed. A page is in pages from the first thing drawn on it, or from its end.
struct Printout {
  std::string title;
  std::vector<std::vector<Drawn>> pages;
  int pagesEnded = 0;
  bool ended = false, aborted = false;

  std::vector<Drawn> texts(std::size_t page) const;  // the texts of one page, in drawing order
};

// Metrics: every byte is a character Size * 10 twips wide, except the Thai combining marks
// (above and below vowels, MAI HAN-AKAT, tone marks and their variant codes), which have no
// width; under the Far-East coding a lead byte and the byte after it are one character twice
// as wide. A line is Size * 20 twips high (one point is twenty twips), whatever the text.
double fakeTextWidth(std::string_view text, const ControlFont& font, bool farEast);
// In a line of pieces, each character of a UTF-8 piece is one character wide.
double fakeTextWidth(const MixedText& text, const ControlFont& font, bool farEast);

class FakePrintJob : public PrintJob {
 public:
  // A4 reachable to the edge, unless the printer gives its page.
  explicit FakePrintJob(std::shared_ptr<Printout> out, int failEndPageAt = 0, bool failEnd = false,
                        PrinterPage page = {11906, 16838, 11906, 16838})
      : out_(std::move(out)), failEndPageAt_(failEndPageAt), failEnd_(failEnd), page_(page) {}
  ~FakePrintJob() override;

  PrinterPage page() const override { return page_; }

  void setFarEastCoding(bool farEast) override { farEast_ = farEast; }
  void setFont(const ControlFont& font) override { font_ = font; }
  double textWidth(std::string_view text) override { return fakeTextWidth(text, font_, farEast_); }
  double textHeight(std::string_view) override { return font_.size * 20; }
  void drawText(double x, double y, std::string_view text) override;
  double mixedTextWidth(const MixedText& text) override { return fakeTextWidth(text, font_, farEast_); }
  void drawMixedText(double x, double y, const MixedText& text) override;
  void drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) override;
  PrintStatus endPage() override;
  PrintStatus end() override;
  void abort() override;

 private:
  std::vector<Drawn>& currentPage();

  std::shared_ptr<Printout> out_;
  int failEndPageAt_;
  bool failEnd_;
  PrinterPage page_;
  bool farEast_ = false;
  ControlFont font_;
  bool pageOpen_ = false;
};

}  // namespace koraven::platform::fake
