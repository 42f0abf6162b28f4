// The printer check: drawable area and the unreachable strips of the default printer's page.
#include "print/check_printer.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace koraven::print {

namespace {

// A page with no drawable area would later divide by zero in the composition; such a driver
// answer is as good as no printer.
bool usable(const platform::PrinterPage& page) {
  for (double v : {page.paperWidth, page.paperHeight, page.drawableWidth, page.drawableHeight})
    if (!std::isfinite(v) || v <= 0) return false;
  return true;
}

float strip(double paper, double drawable) {
  return static_cast<float>(std::max(0.0, (paper - drawable) / 2));
}

}  // namespace

bool checkPrinter(platform::Printer& printer, platform::MessageBoxes& messages, PrinterState& state) {
  platform::PrinterPage page;
  bool ok = false;
  try {
    page = printer.page();
    ok = usable(page);
  } catch (const std::exception&) {
    ok = false;  // no printer installed, or it did not answer
  }
  if (!ok) {
    messages.show(NoPrinterMessage, platform::mb::Ok | platform::mb::IconExclamation);
    state.printerOK = false;
    return false;
  }
  state.printableSize = {static_cast<float>(page.drawableWidth), static_cast<float>(page.drawableHeight)};
  const float side = strip(page.paperWidth, page.drawableWidth);
  const float topBottom = strip(page.paperHeight, page.drawableHeight);
  state.minMargins = {side, side, topBottom, topBottom};
  state.printerOK = true;
  return true;
}

}  // namespace koraven::print
