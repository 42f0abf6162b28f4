// The editor window's menus as data: names, captions, shortcuts, help topics, separators.
#pragma once

#include <span>
#include <string_view>

namespace koraven::app {

struct MenuItemSpec {
  std::string_view name;
  std::string_view caption;
  std::string_view shortcut;  // portable key-sequence text, empty for none
  int topic = 0;              // help topic, 0 for none
  bool separatorAfter = false;
  bool checkable = false;
  bool startsChecked = false;
};

struct MenuSpec {
  std::string_view name;
  std::string_view caption;
  int topic;
  std::span<const MenuItemSpec> items;
};

std::span<const MenuSpec> editorMenus();

// The help topic of a menu or menu item by name; 0 when it has none.
int menuTopic(std::string_view name);

}  // namespace koraven::app
