// The options command: the environment dialog's loading, OK and Cancel, and what follows OK.
#pragma once

#include <functional>
#include <memory>

#include "options/environment_window.h"
#include "program/feature_context.h"
#include "program/outcome.h"

namespace koraven::options {

// What OK changes beyond the settings, done by the features that own it.
struct EnvironmentHooks {
  // The transfer menu item and tool-bar button, enabled together.
  std::function<void(bool enabled)> setTransferEnabled;
  // The keyboard type changed: the key table is built again, the on-screen keyboard shown.
  std::function<void()> keyboardTypeChanged;
};

class EnvironmentCommands : private EnvironmentEvents {
 public:
  using WindowFactory = std::function<std::unique_ptr<EnvironmentWindow>(EnvironmentEvents& events)>;

  // Registers OptionKey; builds a fresh dialog for each opening.
  EnvironmentCommands(program::FeatureContext& context, WindowFactory makeWindow, EnvironmentHooks hooks);
  ~EnvironmentCommands() override;

  // Loads the dialog from the settings and shows it modally; after OK, the key table and the
  // on-screen keyboard follow a new keyboard type. Done when OK stored the values, Cancelled
  // when the dialog closed without (or was open already).
  program::Outcome openEnvironment();

  EnvironmentWindow* window() const { return window_.get(); }

 private:
  void okClicked() override;
  void cancelClicked() override;
  void transferModeClicked() override;

  program::FeatureContext& context_;
  WindowFactory makeWindow_;
  EnvironmentHooks hooks_;
  std::unique_ptr<EnvironmentWindow> window_;
  program::Outcome outcome_ = program::Outcome::Cancelled;  // of the opening in progress
  bool trueTypeAtLoading_ = false;
};

}  // namespace koraven::options
