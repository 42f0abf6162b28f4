// Text transfer into another program: its menu item and tool-bar button.
#pragma once

#include "program/feature_context.h"

namespace koraven::transfer {

class TransferCommands {
 public:
  explicit TransferCommands(program::FeatureContext& context);

  // The transfer menu item and tool-bar button, enabled together.
  void setTransferEnabled(bool enabled);

 private:
  program::FeatureContext& context_;
};

}  // namespace koraven::transfer
