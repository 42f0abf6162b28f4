// Where the tool-bar controls stand, in client pixels, and which command each one runs.
#pragma once

#include <span>
#include <string_view>

namespace koraven::app {

// How a button's picture answers the mouse.
enum class PressLook {
  PressedThenUp,    // pressed on press, up on release
  PressedUntilSet,  // pressed on press; its command decides the picture afterwards
  None,             // the language sign: its picture follows the input mode
};

struct ToolButtonSpec {
  std::string_view name;
  int left, top, width, height;
  std::string_view command;  // the command name the click runs
  PressLook look;
};

std::span<const ToolButtonSpec> toolBarButtons();

inline constexpr int ToolBarBottom = 29;  // y of the panel's bottom edge
inline constexpr int EditAreaTop = 30;

}  // namespace koraven::app
