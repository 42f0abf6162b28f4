// The print job over QPainter: bytes drawn as Unicode, twips turned into printer dots.
#include "platform/qt/printing/qt_print_job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPen>
#include <QPrinter>
#include <QSaveFile>

#include "platform/qt/printing/qt_printer.h"
#include "platform/qt/qt_sheet_surface.h"
#include "platform/qt/text_item_probe.h"

namespace koraven::platform::qt {

// Draws a print job with QPainter, taking positions in twips and converting them to printer dots.
// Pages open lazily: ensurePage() starts the job or the next page when something is drawn or a
// page is ended, and the first failure is kept in failure_ and stops later drawing. For a PDF, the
// printer writes to a temporary file while a probe records the text objects of each page. end()
// then combines the two into the target file. A job that is not ended is aborted by the
// destructor.
QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer, std::string pdfFile)
    : printer_(std::move(printer)),
      page_(pageOf(printer_->pageLayout())),
      devicePerTwip_(printer_->resolution() / 1440.0),
      pdfFile_(std::move(pdfFile)) {
  // Without a PDF file there is no temporary file and no probe, and the code below that depends on
  // them is skipped.
  if (pdfFile_.empty()) return;
  const QFileInfo target(QString::fromStdString(pdfFile_));
  // For report.pdf the name is .report.pdf. and six generated characters, in the same folder. The
  // file is removed when partial_ is reset.
  partial_ = std::make_unique<QTemporaryFile>(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!partial_->open()) {
    // A constructor has no status to return, so the failure comes out through endPage() or end().
    failure_ = PrintStatus::StartFailed;
    return;
  }
  partial_->close();  // the name stays reserved; the printer writes the file
  printer_->setOutputFileName(partial_->fileName());
  const QRect page = printer_->pageLayout().fullRectPixels(printer_->resolution());
  // The probe has the page size and resolution of the printer, so the text drawn on it is laid out
  // at the same scale.
  probe_ = std::make_unique<TextItemProbe>(page.width(), page.height(), printer_->resolution());
}

QtPrintJob::~QtPrintJob() {
  if (!finished_) abort();
}

void QtPrintJob::setFarEastCoding(bool farEast) {
  if (farEast == farEast_) return;
  farEast_ = farEast;
  // The same bytes are other characters now.
  for (auto& [key, face] : faces_) face.widths.clear(), face.items.clear();
}

void QtPrintJob::setFont(const ControlFont& font) {
  font_ = font;
  // The face is looked up at the next use, so setting a font that is never used costs no metrics.
  face_ = nullptr;
}

QtPrintJob::Face& QtPrintJob::face() {
  if (face_) return *face_;
  // The zero byte keeps the name apart from the size: "A1" with size 0 and "A" with size 10 give
  // different keys. The last three characters are the style, "b--" for bold alone.
  const std::string key = font_.face + '\0' + std::to_string(font_.size) + (font_.bold ? 'b' : '-') +
                          (font_.italic ? 'i' : '-') + (font_.underline ? 'u' : '-');
  auto found = faces_.find(key);
  if (found == faces_.end()) {
    QFont qfont(QString::fromStdString(font_.face));
    // Qt accepts only point sizes above 0.
    qfont.setPointSizeF(font_.size > 0 ? font_.size : 1);
    qfont.setBold(font_.bold);
    qfont.setItalic(font_.italic);
    qfont.setUnderline(font_.underline);
    // Widths must add up cell by cell exactly as the whole line is drawn.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    found = faces_.try_emplace(key, qfont, printer_.get()).first;
  }
  // face_ and painterFace_ point into faces_, so its entries must stay in place as long as the job
  // uses them.
  face_ = &found->second;
  return *face_;
}

QString QtPrintJob::unicodeOf(std::string_view text) const { return printableUnicode(text, farEast_); }

double QtPrintJob::textWidth(std::string_view text) {
  Face& f = face();
  // The 0 is a placeholder, replaced at once when the text is new for this face. Widths are cached
  // in printer dots and divided on return: at 600 dpi a twip is 600 / 1440 dots, so 50 dots are
  // 120 twips.
  auto [width, fresh] = f.widths.try_emplace(std::string(text), 0);
  if (fresh) width->second = f.metrics.horizontalAdvance(unicodeOf(text));
  return width->second / devicePerTwip_;
}

double QtPrintJob::mixedTextWidth(const MixedText& text) {
  return face().metrics.horizontalAdvance(printableUnicode(text, farEast_)) / devicePerTwip_;
}

double QtPrintJob::textHeight(std::string_view) {
  // The height comes from the font alone; the text makes no difference.
  return face().metrics.height() / devicePerTwip_;
}

bool QtPrintJob::ensurePage() {
  if (failure_ != PrintStatus::Ok) return false;
  if (!begun_) {
    // begin() already opens the first page, so newPage() is called only for the pages after it.
    if (!painter_.begin(printer_.get())) {
      failure_ = PrintStatus::StartFailed;
      return false;
    }
    if (probe_) probePainter_.begin(probe_.get());
    begun_ = pageOpen_ = true;
    // pageTexts_ gets one list per page, in page order; draw() adds to the last one.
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

void QtPrintJob::draw(double x, double y, const QString& text, const std::string* cell) {
  if (!ensurePage()) return;
  Face& f = face();
  // y is the top of the text while drawText() takes the baseline, hence the ascent.
  const QPointF at(x * devicePerTwip_, y * devicePerTwip_ + f.metrics.ascent());
  if (painterFace_ != &f) {
    painter_.setFont(f.font);
    painterFace_ = &f;
  }
  if (!blackPen_) {
    painter_.setPen(Qt::black);
    blackPen_ = true;
  }
  if (cell && drawnAsLaidOut(f, at, text, *cell)) return;
  painter_.drawText(at, text);
  if (!probe_) return;
  std::vector<std::u16string>& texts = pageTexts_.back();
  // Reached with known items when the cell could not be drawn from its glyph runs, for instance
  // when it is underlined; the probe is then not needed again.
  if (cell) {
    if (const auto known = f.items.find(*cell); known != f.items.end()) {
      texts.insert(texts.end(), known->second.begin(), known->second.end());
      return;
    }
  }
  // The same drawing on the probe tells which text objects the printer made of it; they depend
  // on the font and the text only.
  probePainter_.setFont(f.font);
  probePainter_.setPen(Qt::black);
  probePainter_.drawText(at, text);
  std::vector<std::u16string> items;
  for (const QString& item : probe_->takeItems())
    items.emplace_back(reinterpret_cast<const char16_t*>(item.utf16()), static_cast<std::size_t>(item.size()));
  texts.insert(texts.end(), items.begin(), items.end());
  // Only text given with a cell is remembered; mixed text goes through the probe each time.
  if (cell) f.items.emplace(*cell, std::move(items));
}

bool QtPrintJob::drawnAsLaidOut(Face& f, QPointF at, const QString& text, const std::string& cell) {
  // Lines under or through the text are drawn with the whole text item; those cells go on
  // through drawText.
  if (f.font.underline() || f.font.strikeOut() || f.font.overline()) return false;
  const std::vector<std::u16string>* items = nullptr;
  if (probe_) {
    const auto known = f.items.find(cell);
    // The caller then uses drawText() and the probe, which fills f.items for the next time.
    if (known == f.items.end()) return false;  // learnt from its first drawing
    items = &known->second;
  }
  const QList<QGlyphRun>& runs = f.glyphs.runsOf(cell, [&text] { return text; });
  // The text layer needs one run for each text object drawText made.
  if (items && static_cast<std::size_t>(runs.size()) != items->size()) return false;
  CellGlyphs::draw(painter_, at, runs);
  // The recorded texts are repeated for each drawing, so that the page's list stays in drawing
  // order.
  if (items) pageTexts_.back().insert(pageTexts_.back().end(), items->begin(), items->end());
  return true;
}

void QtPrintJob::drawText(double x, double y, std::string_view text) {
  const std::string cell(text);
  draw(x, y, unicodeOf(text), &cell);
}

void QtPrintJob::drawMixedText(double x, double y, const MixedText& text) { draw(x, y, printableUnicode(text, farEast_)); }

void QtPrintJob::drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) {
  if (!ensurePage()) return;
  // The line is one twip wide. The pen is now no longer the text's, and clearing blackPen_ makes
  // the next draw() set black again.
  painter_.setPen(QPen(QColor::fromRgb(rgb), devicePerTwip_));
  blackPen_ = false;
  painter_.drawLine(QPointF(x1 * devicePerTwip_, y1 * devicePerTwip_), QPointF(x2 * devicePerTwip_, y2 * devicePerTwip_));
}

PrintStatus QtPrintJob::endPage() {
  // A page on which nothing was drawn is opened here, so it still comes out as a blank page. The
  // next one is not opened until it is needed, so the last endPage() adds no blank page.
  if (!ensurePage()) return failure_;
  pageOpen_ = false;
  return PrintStatus::Ok;
}

// Must run after painter_.end(), when the printer has finished the temporary file.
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
  // The target is replaced only by commit(). After a short write the QSaveFile is discarded and an
  // existing file stays as it was.
  return whole && out.commit();
}

PrintStatus QtPrintJob::end() {
  // Set first, so that the destructor does not abort a job that was ended, whatever the result.
  finished_ = true;
  if (probePainter_.isActive()) probePainter_.end();
  if (failure_ != PrintStatus::Ok) {
    // The painter is inactive if the job failed before it began, and then there is nothing to
    // abort.
    if (painter_.isActive()) {
      printer_->abort();
      painter_.end();
    }
    partial_.reset();
    return failure_;
  }
  // A job with no page ends as Ok, and no PDF file is made.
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
    // The printer is told before the painter ends, because ending the painter would otherwise
    // complete the job.
    printer_->abort();
    painter_.end();
  }
  partial_.reset();  // nothing of the PDF file is left
}

}  // namespace koraven::platform::qt
