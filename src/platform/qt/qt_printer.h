// The printer: the default print-system queue, or a PDF file standing in for one.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

class QPrinter;

namespace koraven::platform::qt {

// With no PDF file set, the print system's default printer (the first listed when none is marked
// default). With a PDF file, an A4 page without an unreachable strip written to that file: for
// people without a printer and for tests; it needs no print system.
class QtPrinter : public Printer {
 public:
  QtPrinter() = default;
  explicit QtPrinter(std::string pdfFile);

  // An empty path returns to the system printer.
  void setPdfFile(std::string path);
  const std::string& pdfFile() const { return pdfFile_; }

  // Whether page() would answer: a PDF file is set or the print system lists a printer.
  bool available() const;
  PrinterPage page() override;
  // A job on a QPrinter from makeQPrinter(); the document starts with the first thing drawn,
  // so a job ended before drawing anything prints nothing.
  std::unique_ptr<PrintJob> startJob(std::string_view title, PrintStatus& status) override;

  // A QPrinter set up for this printer, for drawing pages; throws NoPrinter like page().
  std::unique_ptr<QPrinter> makeQPrinter() const;

 private:
  std::string pdfFile_;
};

}  // namespace koraven::platform::qt
