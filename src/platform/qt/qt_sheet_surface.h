// A picture of a sheet of paper on the screen that pages are drawn on, in screen twips.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/print_surface.h"
#include "platform/qt/cell_glyphs.h"

namespace koraven::platform::qt {

class QtSheetSurface : public PageSurface {
 public:
  // A white sheet of width x height screen twips at twipsPerPixel; fonts in points as on screen.
  QtSheetSurface(double widthTwips, double heightTwips, double twipsPerPixel);
  ~QtSheetSurface() override;

  void setFarEastCoding(bool farEast) override;
  void setFont(const ControlFont& font) override;
  double textWidth(std::string_view text) override;
  double textHeight(std::string_view text) override;
  void drawText(double x, double y, std::string_view text) override;
  double mixedTextWidth(const MixedText& text) override;
  void drawMixedText(double x, double y, const MixedText& text) override;
  void drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) override;

  const QImage& image() const { return image_; }
  // Called after each drawing on the sheet.
  std::function<void()> changed;

 private:
  QString unicodeOf(std::string_view text) const;
  double widthOf(const QString& text);
  void draw(double x, double y, const QString& text);
  // The painter of the sheet, begun with the first drawing and kept to the end: a page is
  // thousands of cells.
  QPainter& painter();
  const QFontMetricsF& metrics();

  QImage image_;
  QPainter painter_;
  double pixelsPerTwip_;
  QFont font_;
  std::optional<QFontMetricsF> metrics_;  // of font_ on the sheet
  // The cells laid out in each font, by the font's key.
  std::unordered_map<std::string, CellGlyphs> glyphs_;
  CellGlyphs* cells_ = nullptr;  // font_'s
  bool fontSet_ = false;  // whether the painter has font_
  bool farEast_ = false;
};

// The widget characters of text: Thai one-byte text through the standard Unicode rendering, or
// Shift-JIS pairs.
QString printableUnicode(std::string_view text, bool farEast);
// The same for a line of pieces: the bytes as above, UTF-8 as it stands.
QString printableUnicode(const MixedText& text, bool farEast);

}  // namespace koraven::platform::qt
