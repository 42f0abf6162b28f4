// The printing commands of the File menu, and fitting the editor window to the print width.
#pragma once

#include "program/feature_context.h"

namespace koraven::print {

class PrintCommands {
 public:
  // Registers its commands with context.commands.
  explicit PrintCommands(program::FeatureContext& context);

  // Measures the printer into the program state; the no-printer message when there is none.
  bool checkPrinter();
  // The editor window as wide as the printed text, with room for frame and scroll bar.
  void fitWindowToPrintWidth();

 private:
  program::FeatureContext& context_;
};

}  // namespace koraven::print
