// The sheet picture of the preview, drawn with QPainter on an image.
#include "platform/qt/qt_sheet_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "charset/byte_class.h"
#include "charset/unicode_text.h"
#include "platform/qt/far_east_codec.h"

namespace koraven::platform::qt {

// Draws page text and lines into a white image, taking positions and giving sizes in twips while
// fonts and painter work in pixels. Byte text becomes a QString through printableUnicode for
// measuring and drawing alike, so widths are of the characters drawn. Changing the font or the
// coding only drops what was cached; metrics, glyph cells and the painter's font are set up again
// at the next use. Each drawing ends by calling changed, if it is set.
QString printableUnicode(std::string_view text, bool farEast) {
  if (!farEast) {
    const std::u16string u = charset::bytesToUnicode(text);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
  }
  const FarEastCodec& codec = FarEastCodec::instance();
  QString result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end, or one whose pair has no character, falls through and is
    // converted alone; the byte after it then starts afresh.
    if (charset::isLeadByte(b, charset::FontMode::FarEast) && i + 1 < text.size()) {
      if (const char16_t pair = codec.charOfPair(b, static_cast<unsigned char>(text[i + 1]))) {
        result.append(QChar(pair));
        ++i;
        continue;
      }
    }
    result.append(QChar(codec.charOfByte(b)));
  }
  return result;
}

QString printableUnicode(const MixedText& text, bool farEast) {
  QString result;
  for (const TextPiece& piece : text)
    result += piece.utf8 ? QString::fromUtf8(piece.text.data(), static_cast<qsizetype>(piece.text.size()))
                         : printableUnicode(piece.text, farEast);
  return result;
}

QtSheetSurface::QtSheetSurface(double widthTwips, double heightTwips, double twipsPerPixel)
    : pixelsPerTwip_(1 / twipsPerPixel) {
  // At least one pixel each way, since a QImage of no width or height is null and cannot be
  // painted on. 11906 twips at 15 per pixel are 793.7, so 794 pixels.
  const int w = std::max(1, static_cast<int>(std::lround(widthTwips * pixelsPerTwip_)));
  const int h = std::max(1, static_cast<int>(std::lround(heightTwips * pixelsPerTwip_)));
  image_ = QImage(w, h, QImage::Format_RGB32);
  image_.fill(Qt::white);
  // Points on the sheet are screen points: the image has the screen's resolution.
  const int dotsPerMeter = static_cast<int>(std::lround(1440 / twipsPerPixel / 0.0254));
  // At 15 twips per pixel this is 96 dots an inch, 3780 a meter. It has to be set before metrics()
  // or painter() first uses the image, as both size fonts by it.
  image_.setDotsPerMeterX(dotsPerMeter);
  image_.setDotsPerMeterY(dotsPerMeter);
}

QtSheetSurface::~QtSheetSurface() {
  if (painter_.isActive()) painter_.end();
}

void QtSheetSurface::setFont(const ControlFont& font) {
  QFont next(QString::fromStdString(font.face));
  // Qt refuses a point size of 0 or less, so such a font gets 1 point.
  next.setPointSizeF(font.size > 0 ? font.size : 1);
  next.setBold(font.bold);
  next.setItalic(font.italic);
  next.setUnderline(font.underline);
  // The same font keeps its metrics and cells. Without metrics there is nothing to keep, so the
  // first call goes on even for a font equal to the default one.
  if (next == font_ && metrics_) return;
  font_ = next;
  metrics_.reset();
  fontSet_ = false;
  cells_ = nullptr;
}

void QtSheetSurface::setFarEastCoding(bool farEast) {
  if (farEast == farEast_) return;
  farEast_ = farEast;
  glyphs_.clear();  // the same bytes are other characters now
  // cells_ pointed into the map just cleared.
  cells_ = nullptr;
}

const QFontMetricsF& QtSheetSurface::metrics() {
  if (!metrics_) metrics_.emplace(font_, &image_);
  return *metrics_;
}

QPainter& QtSheetSurface::painter() {
  if (!painter_.isActive()) {
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    // begin() resets the painter's state, so draw() must hand it the font again.
    fontSet_ = false;
  }
  return painter_;
}

QString QtSheetSurface::unicodeOf(std::string_view text) const { return printableUnicode(text, farEast_); }

double QtSheetSurface::widthOf(const QString& text) { return metrics().horizontalAdvance(text) / pixelsPerTwip_; }

double QtSheetSurface::textWidth(std::string_view text) { return widthOf(unicodeOf(text)); }

double QtSheetSurface::mixedTextWidth(const MixedText& text) { return widthOf(printableUnicode(text, farEast_)); }

double QtSheetSurface::textHeight(std::string_view) { return metrics().height() / pixelsPerTwip_; }

void QtSheetSurface::draw(double x, double y, const QString& text) {
  QPainter& p = painter();
  if (!fontSet_) {
    p.setFont(font_);
    fontSet_ = true;
  }
  // Set each time because drawLine leaves its own colour in the shared painter.
  p.setPen(Qt::black);
  // y is the top of the text but drawText wants the baseline, hence the ascent.
  p.drawText(QPointF(x * pixelsPerTwip_, y * pixelsPerTwip_ + metrics().ascent()), text);
  if (changed) changed();
}

void QtSheetSurface::drawText(double x, double y, std::string_view text) {
  // Lines under or through the text go with drawText's text item.
  if (font_.underline() || font_.strikeOut() || font_.overline()) {
    draw(x, y, unicodeOf(text));
    return;
  }
  // An unordered_map keeps its elements in place when it grows, so the pointer holds until glyphs_
  // is cleared.
  if (!cells_) cells_ = &glyphs_.try_emplace(font_.key().toStdString(), font_, &image_).first->second;
  const QList<QGlyphRun>& runs = cells_->runsOf(std::string(text), [&] { return unicodeOf(text); });
  QPainter& p = painter();
  p.setPen(Qt::black);
  CellGlyphs::draw(p, QPointF(x * pixelsPerTwip_, y * pixelsPerTwip_ + metrics().ascent()), runs);
  if (changed) changed();
}

void QtSheetSurface::drawMixedText(double x, double y, const MixedText& text) {
  draw(x, y, printableUnicode(text, farEast_));
}

void QtSheetSurface::drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
  QPainter& p = painter();
  // fromRgb takes 0xRRGGBB and ignores the top byte, so 0xFF0000 is an opaque red.
  p.setPen(QColor::fromRgb(rgb));
  p.drawLine(QPointF(x1 * pixelsPerTwip_, y1 * pixelsPerTwip_), QPointF(x2 * pixelsPerTwip_, y2 * pixelsPerTwip_));
  if (changed) changed();
}

}  // namespace koraven::platform::qt
