// A surface that pages are composed on: text measurement and output, lines, and for a print job
// the page breaks and the end of the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_font.h"

namespace koraven::platform {

// What went wrong with a print job, named at the seam; the feature turns it into its message.
enum class PrintStatus { Ok, NoPrinter, StartFailed, PageFailed, EndFailed };

// A piece of a line drawn in one go: the document's bytes, or UTF-8 for a text from outside the
// document (a file's name), which may hold characters the document's coding has none for.
struct TextPiece {
  std::string text;
  bool utf8 = false;
  bool operator==(const TextPiece&) const = default;
};
using MixedText = std::vector<TextPiece>;

struct PrinterPage {
  double paperWidth = 0, paperHeight = 0;        // twips
  double drawableWidth = 0, drawableHeight = 0;  // twips
  bool operator==(const PrinterPage&) const = default;
};

// Coordinates and sizes are twips. Text is given as the document's bytes: Thai one-byte text
// (TIS-620 and the Thai TrueType variant codes), or Shift-JIS while the surface is set to the
// Far-East coding; the surface draws it as Unicode.
class PageSurface {
 public:
  PageSurface() = default;
  PageSurface(const PageSurface&) = delete;
  PageSurface& operator=(const PageSurface&) = delete;
  virtual ~PageSurface() = default;

  virtual void setFarEastCoding(bool farEast) = 0;
  // Face, size in points, bold, italic and underline of the text drawn and measured next.
  virtual void setFont(const ControlFont& font) = 0;
  // The advance of text in the current font, and the height of one line of it.
  virtual double textWidth(std::string_view text) = 0;
  virtual double textHeight(std::string_view text) = 0;
  // Draws text with its top-left corner at (x, y), without a line break.
  virtual void drawText(double x, double y, std::string_view text) = 0;
  // The same for a line of pieces, measured and drawn as one text.
  virtual double mixedTextWidth(const MixedText& text) = 0;
  virtual void drawMixedText(double x, double y, const MixedText& text) = 0;
  // A one-unit-wide line in the colour 0xRRGGBB.
  virtual void drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) = 0;
};

// One print job. (0, 0) is the top-left corner of the area the printer reaches on the paper.
class PrintJob : public PageSurface {
 public:
  // The page of the job's printer, measured once as the job started.
  virtual PrinterPage page() const = 0;
  // Ends the page being drawn; a page with nothing drawn on it still becomes a sheet.
  virtual PrintStatus endPage() = 0;
  // Ends the document: the printer starts printing what was sent, a page cut short included.
  virtual PrintStatus end() = 0;
  // Throws the job away; nothing is printed. Also what destroying an unended job does.
  virtual void abort() = 0;
};

}  // namespace koraven::platform
