// The print job over QPainter: bytes drawn as Unicode, twips turned into printer dots.
#include "platform/qt/qt_print_job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPen>
#include <QPrinter>
#include <QSaveFile>

#include "platform/qt/qt_sheet_surface.h"
#include "platform/qt/text_item_probe.h"

namespace koraven::platform::qt {

// A twip is 1/1440 inch, so at 1200 dpi devicePerTwip_ is about 0.83 dots. The initialisers read
// printer_, not the parameter, which has been moved from; this needs printer_ to stay declared
// before devicePerTwip_.
QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer, std::string pdfFile)
    : printer_(std::move(printer)), devicePerTwip_(printer_->resolution() / 1440.0), pdfFile_(std::move(pdfFile)) {
  if (pdfFile_.empty()) return;
  const QFileInfo target(QString::fromStdString(pdfFile_));
  partial_ = std::make_unique<QTemporaryFile>(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!partial_->open()) {
    // The failure sticks: ensurePage then refuses all drawing, and end() returns it.
    failure_ = PrintStatus::StartFailed;
    return;
  }
  partial_->close();  // the name stays reserved; the printer writes the file
  printer_->setOutputFileName(partial_->fileName());
  // The probe gets the printer's page size and resolution, so the same coordinates and font can be
  // used on both.
  const QRect page = printer_->pageLayout().fullRectPixels(printer_->resolution());
  probe_ = std::make_unique<TextItemProbe>(page.width(), page.height(), printer_->resolution());
}

// A job dropped without end() or abort() is cancelled, not printed half done.
QtPrintJob::~QtPrintJob() {
  if (!finished_) abort();
}

void QtPrintJob::setFont(const ControlFont& font) {
  font_ = QFont(QString::fromStdString(font.face));
  // Qt takes only point sizes above zero.
  font_.setPointSizeF(font.size > 0 ? font.size : 1);
  font_.setBold(font.bold);
  font_.setItalic(font.italic);
  font_.setUnderline(font.underline);
  // Widths must add up cell by cell exactly as the whole line is drawn.
  font_.setHintingPreference(QFont::PreferNoHinting);
  // The old font's metrics go; metrics() builds the new ones when they are first needed.
  metrics_.reset();
}

const QFontMetricsF& QtPrintJob::metrics() {
  if (!metrics_) metrics_.emplace(font_, printer_.get());
  return *metrics_;
}

QString QtPrintJob::unicodeOf(std::string_view text) const { return printableUnicode(text, farEast_); }

double QtPrintJob::textWidth(std::string_view text) {
  // The metrics measure in printer dots, while callers work in twips: at 1200 dpi, 300 dots come
  // back as 360 twips.
  return metrics().horizontalAdvance(unicodeOf(text)) / devicePerTwip_;
}

double QtPrintJob::mixedTextWidth(const MixedText& text) {
  return metrics().horizontalAdvance(printableUnicode(text, farEast_)) / devicePerTwip_;
}

double QtPrintJob::textHeight(std::string_view) {
  return metrics().height() / devicePerTwip_;
}

// Pages open lazily: endPage only marks the page as ended, and the next drawing asks for a new
// one, so no blank sheet follows the last page. The painter's begin already opens the first page.
// Each page opened adds one entry to pageTexts_, which keeps that list in step with the PDF's
// pages.
bool QtPrintJob::ensurePage() {
  if (failure_ != PrintStatus::Ok) return false;
  if (!begun_) {
    if (!painter_.begin(printer_.get())) {
      failure_ = PrintStatus::StartFailed;
      return false;
    }
    if (probe_) probePainter_.begin(probe_.get());
    begun_ = pageOpen_ = true;
    if (probe_) pageTexts_.emplace_back();
  } else if (!pageOpen_) {
    if (!printer_->newPage()) {
      failure_ = PrintStatus::PageFailed;
      return false;
    }
    pageOpen_ = true;
    if (probe_) pageTexts_.emplace_back();
  }
  return true;
}

void QtPrintJob::draw(double x, double y, const QString& text) {
  if (!ensurePage()) return;
  // Callers give the top of the line, but drawText wants the baseline, hence the ascent, which is
  // already in dots.
  const QPointF at(x * devicePerTwip_, y * devicePerTwip_ + metrics().ascent());
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  painter_.drawText(at, text);
  if (!probe_) return;
  // The same drawing on the probe tells which text objects the printer made of it.
  probePainter_.setFont(font_);
  probePainter_.setPen(Qt::black);
  probePainter_.drawText(at, text);
  // Collected right after each drawing, while the last entry of pageTexts_ is still the page drawn
  // on.
  for (const QString& item : probe_->takeItems())
    pageTexts_.back().emplace_back(reinterpret_cast<const char16_t*>(item.utf16()), static_cast<std::size_t>(item.size()));
}

void QtPrintJob::drawText(double x, double y, std::string_view text) { draw(x, y, unicodeOf(text)); }

void QtPrintJob::drawMixedText(double x, double y, const MixedText& text) { draw(x, y, printableUnicode(text, farEast_)); }

void QtPrintJob::drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
  if (!ensurePage()) return;
  // The pen is one twip wide at any resolution.
  painter_.setPen(QPen(QColor::fromRgb(rgb), devicePerTwip_));
  painter_.drawLine(QPointF(x1 * devicePerTwip_, y1 * devicePerTwip_), QPointF(x2 * devicePerTwip_, y2 * devicePerTwip_));
}

PrintStatus QtPrintJob::endPage() {
  // Ending a page on which nothing was drawn opens it first, so it comes out blank instead of
  // being lost.
  if (!ensurePage()) return failure_;
  pageOpen_ = false;
  return PrintStatus::Ok;
}

// Runs only after painter_.end() has succeeded, since the printer completes the file there.
// QSaveFile replaces the target at commit, so a failure before that leaves an earlier file of the
// same name untouched.
bool QtPrintJob::publishPdf() {
  QFile written(partial_->fileName());
  if (!written.open(QIODevice::ReadOnly)) return false;
  const QByteArray raw = written.readAll();
  written.close();
  const std::optional<std::string> marked = withActualText(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())), pageTexts_);
  QSaveFile out(QString::fromStdString(pdfFile_));
  if (!out.open(QIODevice::WriteOnly)) return false;
  // A file the text layer cannot be added to is still the printed pages.
  const bool whole = marked ? out.write(marked->data(), static_cast<qint64>(marked->size())) == static_cast<qint64>(marked->size())
                            : out.write(raw) == raw.size();
  return whole && out.commit();
}

// The painter must end before the PDF is read back. A job in which no page was opened returns Ok
// and publishes no file.
PrintStatus QtPrintJob::end() {
  finished_ = true;
  if (probePainter_.isActive()) probePainter_.end();
  if (failure_ != PrintStatus::Ok) {
    if (painter_.isActive()) {
      // Aborting comes before the painter ends, because ending it first would complete the job
      // normally.
      printer_->abort();
      painter_.end();
    }
    partial_.reset();
    return failure_;
  }
  if (begun_ && !painter_.end()) {
    partial_.reset();
    return PrintStatus::EndFailed;
  }
  if (partial_ && begun_ && !publishPdf()) {
    partial_.reset();
    return PrintStatus::EndFailed;
  }
  partial_.reset();
  return PrintStatus::Ok;
}

void QtPrintJob::abort() {
  finished_ = true;
  if (probePainter_.isActive()) probePainter_.end();
  if (painter_.isActive()) {
    printer_->abort();
    painter_.end();
  }
  partial_.reset();  // nothing of the PDF file is left
}

}  // namespace koraven::platform::qt
