// What the core code asks of the printer: the print system's queues and a PDF file beside them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_surface.h"

namespace koraven::platform {

// Where a job's pages go: one of the print system's queues by its name, or (no queue) a PDF
// file, which needs no print system at all.
struct PrintDestination {
  std::string queue;
  // For a PDF file: the file a job writes; page() does not need it.
  std::string pdfFile;
  bool isPdf() const { return queue.empty(); }
  bool operator==(const PrintDestination&) const = default;
};

struct NoPrinter : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // The print system's queues, its default one first; empty when it has none or does not answer.
  virtual std::vector<std::string> queues() = 0;
  // The page of the destination. A queue that is gone or does not answer throws NoPrinter; a
  // PDF file always answers (A4, reachable to the paper's edge).
  virtual PrinterPage page(const PrintDestination& destination) = 0;
  // Whether the destination is still there, without measuring it (no printer is set up for
  // that): a PDF file always is, a queue while the print system lists it.
  virtual bool present(const PrintDestination& destination) = 0;
  // A new job to the destination, titled title (UTF-8) in the print queue; nullptr with status
  // set to the failure when no job could be started. A PDF file appears whole under its name
  // when the job ends, and not at all when it is aborted or fails.
  virtual std::unique_ptr<PrintJob> startJob(const PrintDestination& destination, std::string_view title,
                                             PrintStatus& status) = 0;
  // Why nothing can be printed at all, whatever the print system holds (the program's own print
  // support is missing or broken), for the user to read; empty while printing can work. It is
  // known once a call above has found it so.
  virtual std::string unavailableReason() const { return {}; }
};

}  // namespace koraven::platform
