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
  bool toolbarShown() const { return context_.state.toolbarShown; }
  // The tool bar meant to be shown or not, its check mark showing it; the layout follows at the
  // next layout of the window.
  void setToolbarShown(bool shown);

 private:
  program::FeatureContext& context_;
  QWidget& owner_;
};

}  // namespace koraven::app
