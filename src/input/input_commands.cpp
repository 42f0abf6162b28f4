// The Thai input switch and the on-screen keyboard switch.
#include "input/input_commands.h"

#include <algorithm>

#include "input/input_engine.h"

namespace koraven::input {

using program::Command;
using program::ToolButton;

InputCommands::InputCommands(program::FeatureContext& context) : context_(context) {
  auto& commands = context.commands;
  commands.setHandler(Command::EditThai, [this] { context_.engine.toggleThaiMode(); });
  commands.setHandler(Command::ToggleThaiMode, [this] { context_.engine.toggleThaiMode(); });
  commands.setHandler(Command::OptionKeyboard, [this] { toggleOnScreenKeyboard(); });
}

void InputCommands::showThaiMode(bool thaiOn) {
  context_.window.showButtonElement(ToolButton::LangSign, thaiOn ? 1 : 2);
  context_.window.setChecked(Command::EditThai, thaiOn);
}

bool InputCommands::keyboardShown() const { return context_.window.isChecked(Command::OptionKeyboard); }

void InputCommands::showOnScreenKeyboard() {
  if (!keyboardShown()) toggleOnScreenKeyboard();
}

void InputCommands::toggleOnScreenKeyboard() {
  // The check and the button picture follow the switch (pressed while shown).
  const bool shown = !keyboardShown();
  context_.window.setChecked(Command::OptionKeyboard, shown);
  context_.window.showButtonElement(ToolButton::KbdButton, shown ? 2 : 1);
}

settings::WindowGeometry InputCommands::keyboardGeometry() const {
  if (context_.state.keyboard.geometry) return *context_.state.keyboard.geometry;
  // Where the on-screen keyboard first stands: a 346 x 101 picture in a small framed window,
  // bottom edges aligned with the editor window, just right of it.
  auto& system = context_.platform.system;
  const double x = system.twipsPerPixelX(), y = system.twipsPerPixelY();
  const double width = (346 + 2 * system.systemMetric(platform::sm::CxFrame)) * x;
  const double height =
      (101 + system.systemMetric(platform::sm::CyCaption) + system.systemMetric(platform::sm::CyBorder)) * y;
  const settings::WindowGeometry editor = context_.window.geometry();
  const double screenWidth = context_.window.screenWidthTwips();
  const double screenHeight = context_.window.screenHeightTwips();
  const double left = std::clamp(editor.left + editor.width, 0.0, std::max(0.0, screenWidth - width));
  const double top = std::clamp(editor.top + editor.height - height, 0.0, std::max(0.0, screenHeight - height));
  return {left, top, width, height};
}

void InputCommands::setKeyboardGeometry(const settings::WindowGeometry& place) {
  context_.state.keyboard.geometry = place;
}

}  // namespace koraven::input
