// The printer: the print system's queues, and a PDF file beside them.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

class QPageLayout;
class QPrinter;

namespace koraven::platform::qt {

// The page a printer's layout describes: the paper and the area the printer reaches on it.
PrinterPage pageOf(const QPageLayout& layout);

// The print system's queues (its default first, else the order it lists them in) and the PDF
// file, an A4 page without an unreachable strip that needs no print system. A stand-in file
// replaces the print system by one queue, named by the file's path, that prints into that file:
// for tests, which must not reach the machine's printers.
class QtPrinter : public Printer {
 public:
  QtPrinter() = default;
  explicit QtPrinter(std::string standInPdf);

  // An empty path returns to the print system.
  void setStandInPdf(std::string path);

  std::vector<std::string> queues() override;
  PrinterPage page(const PrintDestination& destination) override;
  bool present(const PrintDestination& destination) override;
  // A job on a QPrinter from makeQPrinter(); the document starts with the first thing drawn,
  // so a job ended before drawing anything prints nothing. A PDF file is written beside its
  // place under a temporary name and takes its name when the job has ended well.
  std::unique_ptr<PrintJob> startJob(const PrintDestination& destination, std::string_view title,
                                     PrintStatus& status) override;

  // A QPrinter set up for the destination, writing a PDF file straight to its name; throws
  // NoPrinter like page().
  std::unique_ptr<QPrinter> makeQPrinter(const PrintDestination& destination) const;

 private:
  // Whether the destination is a PDF file (the PDF destination, or the stand-in queue).
  bool writesPdf(const PrintDestination& destination) const;
  // The PDF file a destination writes into, or empty for a print system's queue.
  std::string pdfFileOf(const PrintDestination& destination) const;

  std::string standInPdf_;
};

}  // namespace koraven::platform::qt
