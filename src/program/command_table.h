// The command table: caption, mnemonic, shortcut, help topic and tool-bar control of every command.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/command.h"

namespace koraven::program {

struct CommandSpec {
  Command id;
  std::string_view name;      // the control name ("FileNew", "mnCopyKeymap")
  std::optional<Menu> menu;   // the menu that lists it; none for tool-bar-only commands
  std::string_view caption;   // with "&" before the mnemonic letter
  std::string_view shortcut;  // portable key-sequence text, empty for none
  int topic = 0;              // help topic, 0 for none
  bool separatorAfter = false;
  bool checkable = false;
  bool startsChecked = false;
};

struct MenuSpec {
  Menu id;
  std::string_view name;
  std::string_view caption;
  int topic;
};

// How a button's picture answers the mouse.
enum class PressLook {
  PressedThenUp,    // pressed on press, up on release
  PressedUntilSet,  // pressed on press; its command decides the picture afterwards
  None,             // the language sign: its picture follows the input mode
};

struct ToolButtonSpec {
  ToolButton id;
  std::string_view name;  // the control name, also the key of its picture
  int left, top, width, height;  // client pixels
  Command command;        // what a click runs
  Command tooltipOf;      // the menu item whose caption is the button's tooltip
  PressLook look;
};

inline constexpr int ToolBarBottom = 29;  // y of the tool-bar panel's bottom edge
inline constexpr int EditAreaTop = 30;

// Rows in menu order (menus left to right, items top to bottom), then the tool-bar-only ones.
std::span<const CommandSpec> commandTable();
const CommandSpec& commandSpec(Command id);

std::span<const MenuSpec> menuTable();
const MenuSpec& menuSpec(Menu id);

std::span<const ToolButtonSpec> toolButtonTable();
const ToolButtonSpec& toolButtonSpec(ToolButton id);

// A caption without its mnemonic and the dots of a dialog command ("開く(&O)..." gives "開く"),
// as a tooltip shows it.
std::string plainCaption(std::string_view caption);

}  // namespace koraven::program
