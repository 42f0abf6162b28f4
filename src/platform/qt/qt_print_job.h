// A print job drawn with QPainter on a QPrinter, in twips from the reachable area's corner.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryFile>
#include <memory>
#include <optional>

#include "platform/pdf_text_layer.h"
#include "platform/print_surface.h"

class QPrinter;

namespace koraven::platform::qt {

class TextItemProbe;

class QtPrintJob : public PrintJob {
 public:
  // With pdfFile, the printer writes a PDF file: under a temporary name beside pdfFile, which it
  // becomes, its text layer marked with the text drawn, when the job has ended well.
  explicit QtPrintJob(std::unique_ptr<QPrinter> printer, std::string pdfFile = {});
  ~QtPrintJob() override;

  // Ok, or StartFailed when the temporary PDF file could not be made.
  PrintStatus startStatus() const { return failure_; }

  void setFarEastCoding(bool farEast) override { farEast_ = farEast; }
  void setFont(const ControlFont& font) override;
  double textWidth(std::string_view text) override;
  double textHeight(std::string_view text) override;
  void drawText(double x, double y, std::string_view text) override;
  double mixedTextWidth(const MixedText& text) override;
  void drawMixedText(double x, double y, const MixedText& text) override;
  void drawLine(double x1, double y1, double x2, double y2, std::uint32_t rgb) override;
  PrintStatus endPage() override;
  PrintStatus end() override;
  void abort() override;

 private:
  // Begins the document, or the next page after an ended one; false once that has failed.
  bool ensurePage();
  QString unicodeOf(std::string_view text) const;
  void draw(double x, double y, const QString& text);
  // The PDF file from the temporary one, with its text layer; false when it could not be written.
  bool publishPdf();

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  QFont font_;
  // The current font's metrics on the printer: one per font, not one per measured cell.
  std::optional<QFontMetricsF> metrics_;
  const QFontMetricsF& metrics();
  double devicePerTwip_;
  bool farEast_ = false;
  bool begun_ = false, pageOpen_ = false, finished_ = false;
  PrintStatus failure_ = PrintStatus::Ok;

  // A PDF file: where it goes, the file being written, and the text of each text object of each
  // page, learnt from the probe.
  std::string pdfFile_;
  std::unique_ptr<QTemporaryFile> partial_;
  std::unique_ptr<TextItemProbe> probe_;
  QPainter probePainter_;
  PageTexts pageTexts_;
};

}  // namespace koraven::platform::qt
