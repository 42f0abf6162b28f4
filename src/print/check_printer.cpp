// The printer check: drawable area and the unreachable strips of the destination's page.
#include "print/check_printer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace koraven::print {

namespace {

// A page with no drawable area would later divide by zero in the composition; such a driver
// answer is as good as no printer.
bool usable(const platform::PrinterPage& page) {
  // The finiteness test is needed beside the sign test, because NaN <= 0 is false and would
  // otherwise pass.
  for (double v : {page.paperWidth, page.paperHeight, page.drawableWidth, page.drawableHeight})
    if (!std::isfinite(v) || v <= 0) return false;
  return true;
}

// The unreachable strip on one side, taking the drawable area as centred: paper 12000 and drawable
// 11400 give 300. A drawable area larger than the paper gives 0, not a negative margin.
float strip(double paper, double drawable) {
  return static_cast<float>(std::max(0.0, (paper - drawable) / 2));
}

// The destination's page, when it answers with a usable one.
bool measure(platform::Printer& printer, const platform::PrintDestination& destination, platform::PrinterPage& page) {
  // page may already be overwritten when the result is false, so callers use it only after true.
  try {
    page = printer.page(destination);
    return usable(page);
  } catch (const std::exception&) {
    return false;  // no printer installed, or it did not answer
  }
}

// Opposite sides get the same strip. Page composition relies on this when it rebuilds the paper
// size as the printable size plus twice the left or top margin.
void keep(const platform::PrinterPage& page, PrinterState& state) {
  state.printableSize = {static_cast<float>(page.drawableWidth), static_cast<float>(page.drawableHeight)};
  const float side = strip(page.paperWidth, page.drawableWidth);
  const float topBottom = strip(page.paperHeight, page.drawableHeight);
  state.minMargins = {side, side, topBottom, topBottom};
  state.printerOK = true;
}

void noPrinter(platform::MessageBoxes& messages, PrinterState& state) {
  messages.show(NoPrinterMessage, platform::mb::Ok | platform::mb::IconExclamation);
  state.printerOK = false;
}

}  // namespace

bool checkJobPrinter(platform::Printer& printer, platform::MessageBoxes& messages, PrinterState& state,
                     const platform::PrintJob& job) {
  const platform::PrinterPage page = job.page();
  // The order matters: the destination is dereferenced only once it is known to be set.
  if (!state.destination || !printer.present(*state.destination) || !usable(page)) {
    noPrinter(messages, state);
    return false;
  }
  keep(page, state);
  return true;
}

bool checkPrinter(platform::Printer& printer, platform::MessageBoxes& messages, PrinterState& state, PdfOffer offer) {
  constexpr int Exclamation = platform::mb::IconExclamation;
  if (!state.destination) {
    // The front queue is taken as the default and stays the destination even if measuring it then
    // fails. With no queues the destination stays unset.
    const std::vector<std::string> queues = printer.queues();
    if (!queues.empty()) state.destination = platform::PrintDestination{.queue = queues.front()};
  }
  platform::PrinterPage page;
  if (state.destination && measure(printer, *state.destination, page)) {
    keep(page, state);
    return true;
  }
  if (const std::string reason = printer.unavailableReason(); !reason.empty()) {
    messages.show(std::string(PrintingUnavailableMessage) + reason, platform::mb::Ok | Exclamation);
  } else if (offer == PdfOffer::Yes) {
    const std::vector<std::string> queues = printer.queues();
    // A destination that already is the front queue has just failed to measure, so it is not tried
    // again. The fallback replaces the destination only after it has been measured, so a failed
    // attempt leaves the user's choice in place.
    if (!queues.empty() && (!state.destination || state.destination->queue != queues.front())) {
      const platform::PrintDestination fallback{.queue = queues.front()};
      if (measure(printer, fallback, page)) {
        state.destination = fallback;
        keep(page, state);
        return true;
      }
    }
    // The PDF page is measured only after a Yes, and becomes the destination only if that
    // succeeds. A No or a failed measurement falls through to the common failure end without a
    // further message.
    if (messages.show(NoPrinterPdfMessage, platform::mb::YesNo | Exclamation) == platform::mb::IdYes &&
        measure(printer, platform::PrintDestination{}, page)) {
      state.destination = platform::PrintDestination{};
      keep(page, state);
      return true;
    }
  } else {
    messages.show(NoPrinterMessage, platform::mb::Ok | Exclamation);
  }
  // Only the flag is cleared here. The destination stays, so the next check tries it again.
  state.printerOK = false;
  return false;
}

}  // namespace koraven::print
