// The options command: the environment dialog's loading, OK and Cancel, and what follows OK.
#include "options/environment_commands.h"

#include "options/recode_edit_text.h"

namespace koraven::options {

EnvironmentCommands::EnvironmentCommands(program::FeatureContext& context, WindowFactory makeWindow,
                                         EnvironmentHooks hooks)
    : context_(context), makeWindow_(std::move(makeWindow)), hooks_(std::move(hooks)) {
  // The handler holds this object's address, so the object must live as long as the command can be
  // run.
  context.commands.setHandler(program::Command::OptionKey, [this] { openEnvironment(); });
}

EnvironmentCommands::~EnvironmentCommands() = default;

program::Outcome EnvironmentCommands::openEnvironment() {
  if (window_) return program::Outcome::Cancelled;  // already open
  // Remembered before the dialog opens, because okClicked() overwrites the setting while
  // showModal() is still running.
  const int keyboardType = context_.settings.keyboardType;
  window_ = makeWindow_(*this);
  window_->setListItems(toggleKeyItems(), pasteKeyItems());
  const EnvironmentValues loaded = environmentValues(context_.settings);
  window_->setValues(loaded);
  window_->setTransferControlsEnabled(transferControlsFor(loaded.transferMode));
  trueTypeAtLoading_ = loaded.useThaiTrueType;
  outcome_ = program::Outcome::Cancelled;  // until OK
  window_->showModal();
  // The non-null window_ marks the dialog as open, so it is released before the hook runs; the
  // command can then be opened again, and the keyboard is not shown while the dialog still exists.
  window_.reset();
  if (context_.settings.keyboardType != keyboardType && hooks_.keyboardTypeChanged) hooks_.keyboardTypeChanged();
  return outcome_;
}

void EnvironmentCommands::okClicked() {
  // Copied before the dialog closes; everything below works from this copy.
  const EnvironmentValues chosen = window_->values();
  storeEnvironmentValues(chosen, context_.settings);
  outcome_ = program::Outcome::Done;
  if (hooks_.setTransferEnabled) hooks_.setTransferEnabled(chosen.transferMode != settings::TransferNone);
  window_->closeDialog();
  // Only the value at OK counts: switching the set off and on again converts nothing.
  if (chosen.useThaiTrueType != trueTypeAtLoading_)
    recodeEditText(context_.editArea, context_.state.farEastFont, chosen.useThaiTrueType, context_.progress);
}

void EnvironmentCommands::cancelClicked() { window_->closeDialog(); }

void EnvironmentCommands::transferModeClicked() {
  // Reads the mode from the dialog, not the settings, which stay unchanged until OK.
  window_->setTransferControlsEnabled(transferControlsFor(window_->values().transferMode));
}

}  // namespace koraven::options
