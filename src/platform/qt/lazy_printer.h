// The printer the editor uses: the printing module, loaded from the program's own folder on the
// first call that needs it, so that a start that does not print loads no print support.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace koraven::platform::qt {

// Forwards every call to the module's printer. A module that is missing, does not load or was
// built for another interface is tried once; from then on there are no queues, no page (NoPrinter)
// and no job (StartFailed), and unavailableReason() tells why.
class LazyPrinter : public Printer {
 public:
  // programFolder: where the program's own files are (the folder of the running executable);
  // the module is loaded from there only, never from a search path. standInPdf as the module's.
  explicit LazyPrinter(std::string programFolder, std::string standInPdf = {});
  ~LazyPrinter() override;

  std::vector<std::string> queues() override;
  PrinterPage page(const PrintDestination& destination) override;
  bool present(const PrintDestination& destination) override;
  std::unique_ptr<PrintJob> startJob(const PrintDestination& destination, std::string_view title,
                                     PrintStatus& status) override;
  std::string unavailableReason() const override { return failure_; }

  // Whether the module has been loaded (for tests: nothing loads it before printing is asked for).
  bool loaded() const { return printer_ != nullptr; }

 private:
  // The module's printer, loaded on the first call; nullptr once loading has failed.
  Printer* printer();
  void load();

  bool folderKnown_;  // an absolute path
  std::string modulePath_;
  std::string standInPdf_;
  bool tried_ = false;
  std::unique_ptr<Printer> printer_;
  std::string failure_;
};

}  // namespace koraven::platform::qt
