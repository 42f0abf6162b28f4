// Loading the printing module on first use.
#include "platform/qt/lazy_printer.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/qt/printing_module.h"

namespace koraven::platform::qt {

LazyPrinter::LazyPrinter(std::string programFolder, std::string standInPdf)
    : folderKnown_(!programFolder.empty() && programFolder.front() == '/'),
      modulePath_(std::move(programFolder) + "/" + PrintingModuleFile),
      standInPdf_(std::move(standInPdf)) {}

// The module stays loaded to the end of the process: the printer and its jobs run its code, and
// a job may outlive this object in a caller's hands.
LazyPrinter::~LazyPrinter() = default;

void LazyPrinter::load() {
  // An absolute path is opened as it is: neither a search path nor the current folder has a say.
  if (!folderKnown_) {
    failure_ = modulePath_ + ": the program's folder is not known";
    return;
  }
  void* module = dlopen(modulePath_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    failure_ = why ? why : modulePath_ + ": cannot be loaded";
    return;
  }
  const auto interface = reinterpret_cast<PrintingInterfaceFunction>(dlsym(module, PrintingInterfaceSymbol));
  const auto makePrinter = reinterpret_cast<MakePrinterFunction>(dlsym(module, MakePrinterSymbol));
  if (!interface || !makePrinter) {
    failure_ = modulePath_ + ": not a printing module of Koraven (no " +
               (interface ? MakePrinterSymbol : PrintingInterfaceSymbol) + ")";
  } else if (const char* built = interface(); std::strcmp(built, KORAVEN_PRINTING_INTERFACE) != 0) {
    failure_ = modulePath_ + ": built as " + built + ", this editor needs " + KORAVEN_PRINTING_INTERFACE;
  } else {
    printer_.reset(makePrinter(standInPdf_.c_str()));
    if (printer_) return;
    failure_ = modulePath_ + ": made no printer";
  }
  dlclose(module);
}

Printer* LazyPrinter::printer() {
  if (!tried_) {
    tried_ = true;
    load();
  }
  return printer_.get();
}

std::vector<std::string> LazyPrinter::queues() {
  Printer* p = printer();
  return p ? p->queues() : std::vector<std::string>{};
}

PrinterPage LazyPrinter::page(const PrintDestination& destination) {
  Printer* p = printer();
  if (!p) throw NoPrinter(failure_);
  return p->page(destination);
}

bool LazyPrinter::present(const PrintDestination& destination) {
  Printer* p = printer();
  return p && p->present(destination);
}

std::unique_ptr<PrintJob> LazyPrinter::startJob(const PrintDestination& destination, std::string_view title,
                                                PrintStatus& status) {
  Printer* p = printer();
  if (!p) {
    status = PrintStatus::StartFailed;
    return nullptr;
  }
  return p->startJob(destination, title, status);
}

}  // namespace koraven::platform::qt
