// Text transfer into another program: its menu item and tool-bar button.
#include "transfer/transfer_commands.h"

namespace koraven::transfer {

TransferCommands::TransferCommands(program::FeatureContext& context) : context_(context) {}

void TransferCommands::setTransferEnabled(bool enabled) {
  context_.window.setEnabled(program::Command::EditTransfer, enabled);
  context_.window.setButtonEnabled(program::ToolButton::TransferButton, enabled);
}

}  // namespace koraven::transfer
