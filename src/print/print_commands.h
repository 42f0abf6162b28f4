// The printing commands of the File menu, and fitting the editor window to the print width.
#pragma once

#include "print/page_state.h"
#include "print/preview_run.h"
#include "print/print_run.h"
#include "program/feature_context.h"

namespace koraven::print {

class PrintCommands {
 public:
  // Registers its commands with context.commands.
  explicit PrintCommands(program::FeatureContext& context);

  // Measures the destination into the program state; without a printer, the message that offers
  // the PDF file instead.
  bool checkPrinter();
  // The editor window as wide as the printed text, with room for frame and scroll bar.
  void fitWindowToPrintWidth();
  // OpenPrint: the printer check, then the print dialog, which prints. Failed without a
  // printer (after its message); Cancelled when no dialog can be made; else as the run ended.
  program::Outcome openPrint();
  // How the print dialog's window is made; until it is given, printing only checks the printer.
  void setPrintWindowFactory(PrintRun::WindowFactory makeWindow) { makePrintWindow_ = std::move(makeWindow); }

  // OpenPrintPreview: the printer check, then the preview of the document's pages.
  void openPrintPreview();
  // The layout sample from the page layout dialog, with the settings holding its values.
  void openLayoutPreview();
  // How the preview window is made; until it is given, the preview only checks the printer.
  void setPreviewWindowFactory(PreviewRun::WindowFactory makeWindow) { makePreviewWindow_ = std::move(makeWindow); }

  PageState& pages() { return pages_; }
  // The clock of the date and time fields.
  std::function<std::tm()> clock;

 private:
  program::FeatureContext& context_;
  PageState pages_;
  PrintRun::WindowFactory makePrintWindow_;
  PreviewRun::WindowFactory makePreviewWindow_;
};

}  // namespace koraven::print
