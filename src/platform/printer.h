// What the core code asks of the printer.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/print_surface.h"

namespace koraven::platform {

struct PrinterPage {
  double paperWidth = 0, paperHeight = 0;        // twips
  double drawableWidth = 0, drawableHeight = 0;  // twips
};

struct NoPrinter : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // The default printer's page; throws NoPrinter when none is installed or it does not answer.
  virtual PrinterPage page() = 0;
  // A new job on the default printer, titled title (UTF-8) in the print queue; nullptr with
  // status set to the failure when no job could be started.
  virtual std::unique_ptr<PrintJob> startJob(std::string_view title, PrintStatus& status) = 0;
};

}  // namespace koraven::platform
