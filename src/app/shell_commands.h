// The window's own commands: leaving, the tool-bar switch, the help and the About box.
#pragma once

#include "program/feature_context.h"

class QWidget;

namespace koraven::app {

class ShellCommands {
 public:
  // Registers its commands with context.commands; owner is the window the About box centres on.
  ShellCommands(program::FeatureContext& context, QWidget& owner);

  void toggleToolbar();

 private:
  program::FeatureContext& context_;
  QWidget& owner_;
};

}  // namespace koraven::app
