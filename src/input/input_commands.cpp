// The Thai input switch and the on-screen keyboard switch.
#include "input/input_commands.h"

#include "typing/input_engine.h"

namespace koraven::input {

using program::Command;
using program::ToolButton;

// The handlers capture this, so the object must stay at its address while context.commands can
// still call them; context is held by reference and must outlive it.
InputCommands::InputCommands(program::FeatureContext& context, OnScreenKeyboardSetup setup)
    : context_(context), keyboard_(context, std::move(setup)) {
  auto& commands = context.commands;
  // Both commands flip only the engine's mode; the sign, the check and the keyboard's half change
  // in showThaiMode.
  commands.setHandler(Command::EditThai, [this] { context_.engine.toggleThaiMode(); });
  commands.setHandler(Command::ToggleThaiMode, [this] { context_.engine.toggleThaiMode(); });
  commands.setHandler(Command::OptionKeyboard, [this] { toggleOnScreenKeyboard(); });
}

void InputCommands::showThaiMode(bool thaiOn) {
  context_.window.showButtonElement(ToolButton::LangSign, thaiOn ? 1 : 2);
  context_.window.setChecked(Command::EditThai, thaiOn);
  keyboard_.showThaiColumn(thaiOn);
}

bool InputCommands::keyboardShown() const { return keyboard_.shown(); }

void InputCommands::showOnScreenKeyboard() {
  // Showing goes through the toggle, so without this test a second call would flip a keyboard that
  // is already shown.
  if (!keyboardShown()) toggleOnScreenKeyboard();
}

// Shared by the OptionKeyboard command and showOnScreenKeyboard.
void InputCommands::toggleOnScreenKeyboard() { keyboard_.toggle(); }

settings::WindowGeometry InputCommands::keyboardGeometry() const { return keyboard_.geometry(); }

void InputCommands::setKeyboardGeometry(const settings::WindowGeometry& place) { keyboard_.setGeometry(place); }

}  // namespace koraven::input
