// What the core code asks of the printer.
#pragma once

#include <stdexcept>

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
};

}  // namespace koraven::platform
