// Page measurements from Qt's printer set-up.
#include "platform/qt/printing/qt_printer.h"

#include "platform/qt/printing/qt_print_job.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace koraven::platform::qt {

namespace {

// Millimetres, not points: Qt rounds page sizes to whole points, A4 to 595 x 842.
constexpr double kTwipsPerMm = 1440 / 25.4;

// The PDF file's page: A4, reachable to the edge.
QPageLayout pdfLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

std::unique_ptr<QPrinter> pdfPrinter(const std::string& file) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(file));
  printer->setPageLayout(pdfLayout());
  return printer;
}

QPrinterInfo systemQueue(const std::string& name) {
  return QPrinterInfo::printerInfo(QString::fromStdString(name));
}

}  // namespace

QtPrinter::QtPrinter(std::string standInPdf) : standInPdf_(std::move(standInPdf)) {}

void QtPrinter::setStandInPdf(std::string path) { standInPdf_ = std::move(path); }

std::vector<std::string> QtPrinter::queues() {
  if (!standInPdf_.empty()) return {standInPdf_};
  std::vector<std::string> names;
  const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
  if (!standard.isNull()) names.push_back(standard.printerName().toStdString());
  // A queue added without being made the default still is one of the user's printers.
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    if (standard.isNull() || name != standard.printerName()) names.push_back(name.toStdString());
  return names;
}

std::string QtPrinter::pdfFileOf(const PrintDestination& destination) const {
  if (destination.isPdf()) return destination.pdfFile;
  return !standInPdf_.empty() && destination.queue == standInPdf_ ? standInPdf_ : std::string();
}

bool QtPrinter::writesPdf(const PrintDestination& destination) const {
  return destination.isPdf() || (!standInPdf_.empty() && destination.queue == standInPdf_);
}

std::unique_ptr<QPrinter> QtPrinter::makeQPrinter(const PrintDestination& destination) const {
  if (writesPdf(destination)) return pdfPrinter(pdfFileOf(destination));
  if (!standInPdf_.empty()) throw NoPrinter("no printer " + destination.queue);
  const QPrinterInfo info = systemQueue(destination.queue);
  if (info.isNull()) throw NoPrinter("no printer " + destination.queue);
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!printer->isValid()) throw NoPrinter("printer " + destination.queue + " does not answer");
  // Qt starts every printer with margins of its own (10 pt), which would pass for a strip the
  // printer cannot reach: the drawable area is the printer's own, as its driver describes it.
  const QPageLayout layout = printer->pageLayout();
  printer->setPageMargins(layout.minimumMargins(), layout.units());
  return printer;
}

PrinterPage pageOf(const QPageLayout& layout) {
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QRectF drawable = layout.paintRect(QPageLayout::Millimeter);
  return {paper.width() * kTwipsPerMm, paper.height() * kTwipsPerMm, drawable.width() * kTwipsPerMm,
          drawable.height() * kTwipsPerMm};
}

PrinterPage QtPrinter::page(const PrintDestination& destination) {
  // A PDF file's page is known without setting up a printer, which asks the print system.
  if (writesPdf(destination)) return pageOf(pdfLayout());
  return pageOf(makeQPrinter(destination)->pageLayout());
}

bool QtPrinter::present(const PrintDestination& destination) {
  if (writesPdf(destination)) return true;
  if (!standInPdf_.empty()) return false;
  return QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(destination.queue));
}

std::unique_ptr<PrintJob> QtPrinter::startJob(const PrintDestination& destination, std::string_view title,
                                              PrintStatus& status) {
  std::unique_ptr<QPrinter> printer;
  try {
    printer = makeQPrinter(destination);
  } catch (const NoPrinter&) {
    status = PrintStatus::NoPrinter;
    return nullptr;
  }
  printer->setDocName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  auto job = std::make_unique<QtPrintJob>(std::move(printer), pdfFileOf(destination));
  status = job->startStatus();
  if (status != PrintStatus::Ok) return nullptr;
  return job;
}

}  // namespace koraven::platform::qt
