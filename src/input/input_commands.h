// The Thai input switch and the on-screen keyboard switch, with the pictures and checks that show them.
#pragma once

#include "program/feature_context.h"
#include "settings/settings_host.h"

namespace koraven::input {

class InputCommands {
 public:
  // Registers its commands with context.commands.
  explicit InputCommands(program::FeatureContext& context);

  // The window shows the input mode: the language sign and the menu check.
  void showThaiMode(bool thaiOn);

  bool keyboardShown() const;
  // Shows the on-screen keyboard and checks its menu item (once it is not shown).
  void showOnScreenKeyboard();
  void toggleOnScreenKeyboard();

  // The keyboard window's place; until one is set, beside the editor window.
  settings::WindowGeometry keyboardGeometry() const;
  void setKeyboardGeometry(const settings::WindowGeometry& place);

 private:
  program::FeatureContext& context_;
};

}  // namespace koraven::input
