// What the editor and its printing module (koraven-printing.so, the one part of the program that
// needs Qt's print support) agree on: the module's file name, its two entry points and the
// interface both were built for.
#pragma once

#include "platform/printer.h"

namespace koraven::platform::qt {

inline constexpr const char* PrintingModuleFile = "koraven-printing.so";

// Names the interface the module was built for. It changes with everything that crosses between
// the two: the entry points below and Printer, PrintJob and PageSurface with the types they pass
// (raise the number then); the program's version is part of it, so a module left over from
// another release is refused before anything else of it is called.
#define KORAVEN_PRINTING_INTERFACE "koraven-printing 1 of " KORAVEN_VERSION

inline constexpr const char* PrintingInterfaceSymbol = "koraven_printing_interface";
inline constexpr const char* MakePrinterSymbol = "koraven_printing_make_printer";

extern "C" {
// The module's KORAVEN_PRINTING_INTERFACE.
using PrintingInterfaceFunction = const char* (*)();
// A new printer of the print system's queues and the PDF file; a non-empty standInPdf replaces
// the print system by one queue that prints into that file (for tests). The caller owns it.
using MakePrinterFunction = Printer* (*)(const char* standInPdf);
}

}  // namespace koraven::platform::qt
