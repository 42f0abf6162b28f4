// The entry points of koraven-printing.so, the only symbols it makes visible.
#include "platform/qt/printing/qt_printer.h"
#include "platform/qt/printing_module.h"

#include <type_traits>

extern "C" {

__attribute__((visibility("default"))) const char* koraven_printing_interface() { return KORAVEN_PRINTING_INTERFACE; }

__attribute__((visibility("default"))) koraven::platform::Printer* koraven_printing_make_printer(const char* standInPdf) {
  return new koraven::platform::qt::QtPrinter(standInPdf ? standInPdf : "");
}

}  // extern "C"

// The loader calls them through these types.
static_assert(std::is_same_v<decltype(&koraven_printing_interface), koraven::platform::qt::PrintingInterfaceFunction>);
static_assert(std::is_same_v<decltype(&koraven_printing_make_printer), koraven::platform::qt::MakePrinterFunction>);
