// A print job drawn with QPainter on a QPrinter, in twips from the reachable area's corner.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryFile>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pdf_text_layer.h"
#include "platform/qt/cell_glyphs.h"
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

  PrinterPage page() const override { return page_; }
  void setFarEastCoding(bool farEast) override;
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
  // Draws text on the printer; with the probe, its text objects go to the page's texts: those
  // already learnt for the cell, or else learnt now (and kept under cell, when it is one).
  void draw(double x, double y, const QString& text, const std::string* cell = nullptr);
  // The PDF file from the temporary one, with its text layer; false when it could not be written.
  bool publishPdf();

  // One font of the job: its metrics on the printer, and what each cell drawn in it measured and
  // became, so that a cell met again (a document has few different ones) is neither laid out
  // nor probed again.
  struct Face {
    Face(const QFont& qfont, QPaintDevice* printer) : font(qfont), metrics(qfont, printer), glyphs(qfont, printer) {}
    QFont font;
    QFontMetricsF metrics;
    CellGlyphs glyphs;
    std::unordered_map<std::string, double> widths;  // printer dots, by the cell's bytes
    std::unordered_map<std::string, std::vector<std::u16string>> items;  // its text objects
  };
  Face& face();
  // A cell met before drawn from its glyphs as first laid out, with the text objects learnt
  // then; false when it must go through drawText.
  bool drawnAsLaidOut(Face& face, QPointF at, const QString& text, const std::string& cell);

  std::unique_ptr<QPrinter> printer_;
  PrinterPage page_;
  QPainter painter_;
  ControlFont font_;
  std::unordered_map<std::string, Face> faces_;  // by the font's face, size and style
  Face* face_ = nullptr;  // the current font's
  const Face* painterFace_ = nullptr;  // the font the painter is set to
  bool blackPen_ = false;  // whether the painter's pen is the text's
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
