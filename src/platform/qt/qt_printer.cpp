// Page measurements from Qt's printer set-up.
#include "platform/qt/qt_printer.h"

#include "platform/qt/qt_print_job.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace koraven::platform::qt {

namespace {

// Millimetres, not points: Qt rounds page sizes to whole points, A4 to 595 x 842.
constexpr double kTwipsPerMm = 1440 / 25.4;

QPrinterInfo systemPrinter() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) return info;
  // A queue added without being made the default still is the user's printer.
  const auto all = QPrinterInfo::availablePrinters();
  return all.isEmpty() ? QPrinterInfo() : all.front();
}

}  // namespace

QtPrinter::QtPrinter(std::string pdfFile) : pdfFile_(std::move(pdfFile)) {}

void QtPrinter::setPdfFile(std::string path) { pdfFile_ = std::move(path); }

bool QtPrinter::available() const { return !pdfFile_.empty() || !systemPrinter().isNull(); }

std::unique_ptr<QPrinter> QtPrinter::makeQPrinter() const {
  if (!pdfFile_.empty()) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfFile_));
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    return printer;
  }
  const QPrinterInfo info = systemPrinter();
  if (info.isNull()) throw NoPrinter("no printer installed");
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!printer->isValid()) throw NoPrinter("printer " + info.printerName().toStdString() + " does not answer");
  // Qt starts every printer with margins of its own (10 pt), which would pass for a strip the
  // printer cannot reach: the drawable area is the printer's own, as its driver describes it.
  const QPageLayout layout = printer->pageLayout();
  printer->setPageMargins(layout.minimumMargins(), layout.units());
  return printer;
}

PrinterPage QtPrinter::page() {
  const QPageLayout layout = makeQPrinter()->pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QRectF drawable = layout.paintRect(QPageLayout::Millimeter);
  return {paper.width() * kTwipsPerMm, paper.height() * kTwipsPerMm,
          drawable.width() * kTwipsPerMm, drawable.height() * kTwipsPerMm};
}

std::unique_ptr<PrintJob> QtPrinter::startJob(std::string_view title, PrintStatus& status) {
  std::unique_ptr<QPrinter> printer;
  try {
    printer = makeQPrinter();
  } catch (const NoPrinter&) {
    status = PrintStatus::NoPrinter;
    return nullptr;
  }
  printer->setDocName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  status = PrintStatus::Ok;
  return std::make_unique<QtPrintJob>(std::move(printer));
}

}  // namespace koraven::platform::qt
