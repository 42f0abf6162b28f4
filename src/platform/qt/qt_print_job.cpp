// The print job over QPainter: bytes drawn as Unicode, twips turned into printer dots.
#include "platform/qt/qt_print_job.h"

#include <QFontMetricsF>
#include <QPen>
#include <QPrinter>

#include "platform/qt/qt_sheet_surface.h"

namespace koraven::platform::qt {

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)), devicePerTwip_(printer_->resolution() / 1440.0) {}

QtPrintJob::~QtPrintJob() {
  if (!finished_) abort();
}

void QtPrintJob::setFont(const ControlFont& font) {
  font_ = QFont(QString::fromStdString(font.face));
  font_.setPointSizeF(font.size > 0 ? font.size : 1);
  font_.setBold(font.bold);
  font_.setItalic(font.italic);
  font_.setUnderline(font.underline);
  // Widths must add up cell by cell exactly as the whole line is drawn.
  font_.setHintingPreference(QFont::PreferNoHinting);
  metrics_.reset();
}

const QFontMetricsF& QtPrintJob::metrics() {
  if (!metrics_) metrics_.emplace(font_, printer_.get());
  return *metrics_;
}

QString QtPrintJob::unicodeOf(std::string_view text) const { return printableUnicode(text, farEast_); }

double QtPrintJob::textWidth(std::string_view text) {
  return metrics().horizontalAdvance(unicodeOf(text)) / devicePerTwip_;
}

double QtPrintJob::mixedTextWidth(const MixedText& text) {
  return metrics().horizontalAdvance(printableUnicode(text, farEast_)) / devicePerTwip_;
}

double QtPrintJob::textHeight(std::string_view) {
  return metrics().height() / devicePerTwip_;
}

bool QtPrintJob::ensurePage() {
  if (failure_ != PrintStatus::Ok) return false;
  if (!begun_) {
    if (!painter_.begin(printer_.get())) {
      failure_ = PrintStatus::StartFailed;
      return false;
    }
    begun_ = pageOpen_ = true;
  } else if (!pageOpen_) {
    if (!printer_->newPage()) {
      failure_ = PrintStatus::PageFailed;
      return false;
    }
    pageOpen_ = true;
  }
  return true;
}

void QtPrintJob::draw(double x, double y, const QString& text) {
  if (!ensurePage()) return;
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  painter_.drawText(QPointF(x * devicePerTwip_, y * devicePerTwip_ + metrics().ascent()), text);
}

void QtPrintJob::drawText(double x, double y, std::string_view text) { draw(x, y, unicodeOf(text)); }

void QtPrintJob::drawMixedText(double x, double y, const MixedText& text) { draw(x, y, printableUnicode(text, farEast_)); }

void QtPrintJob::drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
  if (!ensurePage()) return;
  painter_.setPen(QPen(QColor::fromRgb(rgb), devicePerTwip_));
  painter_.drawLine(QPointF(x1 * devicePerTwip_, y1 * devicePerTwip_), QPointF(x2 * devicePerTwip_, y2 * devicePerTwip_));
}

PrintStatus QtPrintJob::endPage() {
  if (!ensurePage()) return failure_;
  pageOpen_ = false;
  return PrintStatus::Ok;
}

PrintStatus QtPrintJob::end() {
  finished_ = true;
  if (failure_ != PrintStatus::Ok) {
    if (painter_.isActive()) {
      printer_->abort();
      painter_.end();
    }
    return failure_;
  }
  if (begun_ && !painter_.end()) return PrintStatus::EndFailed;
  return PrintStatus::Ok;
}

void QtPrintJob::abort() {
  finished_ = true;
  if (painter_.isActive()) {
    printer_->abort();
    painter_.end();
  }
}

}  // namespace koraven::platform::qt
