// The Thai input switch and the on-screen keyboard switch, with the pictures and checks that show them.
#pragma once

#include "input/on_screen_keyboard.h"
#include "program/feature_context.h"
#include "settings/settings_host.h"

namespace koraven::input {

class InputCommands {
 public:
  // Registers its commands with context.commands; the on-screen keyboard is built from setup.
  explicit InputCommands(program::FeatureContext& context, OnScreenKeyboardSetup setup = {});

  // The window shows the input mode: the language sign, the menu check, the keyboard's half.
  void showThaiMode(bool thaiOn);

  bool keyboardShown() const;
  // Shows the on-screen keyboard and checks its menu item (once it is not shown).
  void showOnScreenKeyboard();
  void toggleOnScreenKeyboard();
  // After the options changed the keyboard type: the keyboard is built again and shown.
  void keyboardTypeChanged() { keyboard_.keyboardTypeChanged(); }
  // The engine's hook on every key event of a Thai-capable box.
  void showKeyboardShiftState(int shiftMask) { keyboard_.showShiftState(shiftMask); }

  // The keyboard window's place; until one is set, beside the editor window.
  settings::WindowGeometry keyboardGeometry() const;
  void setKeyboardGeometry(const settings::WindowGeometry& place);

  OnScreenKeyboard& keyboard() { return keyboard_; }

 private:
  program::FeatureContext& context_;
  OnScreenKeyboard keyboard_;
};

}  // namespace koraven::input
