// The printing commands of the File menu, and fitting the editor window to the print width.
#include "print/print_commands.h"

#include "print/check_printer.h"

namespace koraven::print {

using program::Command;

// Binds three menu commands to this object and puts a printer check before each of them. Printing
// and both previews share pages_, and take the clock as it stands when they start. The handlers
// capture this, so the object must stay at its address for as long as a command can be dispatched.
PrintCommands::PrintCommands(program::FeatureContext& context) : context_(context) {
  auto& commands = context.commands;
  commands.setHandler(Command::FilePrintPreview, [this] { openPrintPreview(); });
  commands.setHandler(Command::FilePrint, [this] { openPrint(); });
  commands.setHandler(Command::EditPseudoWYSIWYG, [this] { fitWindowToPrintWidth(); });
}

bool PrintCommands::checkPrinter() {
  return print::checkPrinter(context_.platform.printer, context_.platform.messages, context_.state.printer,
                             PdfOffer::Yes);
}

program::Outcome PrintCommands::openPrint() {
  if (!checkPrinter()) return program::Outcome::Failed;
  // Tested after the printer, so a missing printer gives Failed even when no dialog can be made.
  if (!makePrintWindow_) return program::Outcome::Cancelled;
  PrintRun run(context_, pages_, makePrintWindow_);
  run.clock = clock;
  return run.run();
}

void PrintCommands::openPrintPreview() {
  if (!checkPrinter() || !makePreviewWindow_) return;
  PreviewRun preview(context_, pages_, makePreviewWindow_);
  preview.clock = clock;
  preview.run(false);
}

// Needs no printer check, and passes true where the document's preview passes false.
void PrintCommands::openLayoutPreview() {
  if (!makePreviewWindow_) return;
  PreviewRun preview(context_, pages_, makePreviewWindow_);
  preview.clock = clock;
  preview.run(true);
}

void PrintCommands::fitWindowToPrintWidth() {
  if (!checkPrinter()) return;
  auto& window = context_.window;
  auto& system = context_.platform.system;
  // Restored first, since the width set below is meant for a window in its normal state.
  if (window.isMinimizedOrMaximized()) {
    window.showNormal();
    settings::WindowGeometry g = window.geometry();
    g.left = 0;
    g.top = 0;
    g.height = window.screenHeightTwips();
    window.setGeometry(g);
  }
  platform::PrinterPage page;
  try {
    // With no destination stored, a default one is measured, the same value that choosing the PDF
    // file stores.
    page = context_.platform.printer.page(context_.state.printer.destination.value_or(platform::PrintDestination{}));
  } catch (const platform::NoPrinter&) {
    return;  // gone since the check a moment ago
  }
  const auto& margins = context_.settings.margins;
  settings::WindowGeometry g = window.geometry();
  // Millimetres and pixels are both turned into twips. With a 4 pixel frame, a 16 pixel scroll bar
  // and 15 twips per pixel, the last term adds (2 * 4 + 16) * 15 = 360.
  g.width = page.paperWidth -
            (margins.left + margins.right + context_.settings.gutter) * TwipsPerMm +
            (2 * system.systemMetric(platform::sm::CxFrame) + system.systemMetric(platform::sm::CxVScroll)) *
                system.twipsPerPixelX();
  window.setGeometry(g);
}

}  // namespace koraven::print
