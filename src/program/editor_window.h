// What the features ask of the editor window, without knowing its widgets.
#pragma once

#include <string>

#include "platform/control_font.h"
#include "program/command.h"
#include "settings/settings_host.h"

namespace koraven::program {

class EditorWindow {
 public:
  EditorWindow() = default;
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;
  virtual ~EditorWindow() = default;

  virtual std::string caption() const = 0;  // UTF-8
  virtual void setCaption(const std::string& caption) = 0;

  // The check mark and the enabled state of a command's menu item. A check mark only shows a
  // state the program keeps (ProgramState, the input mode): it is never read back.
  virtual void setChecked(Command command, bool checked) = 0;
  virtual void setEnabled(Command command, bool enabled) = 0;
  // Which picture a tool-bar control shows: element 1 (up) or 2 (pressed).
  virtual void showButtonElement(ToolButton button, int element) = 0;
  virtual void setButtonEnabled(ToolButton button, bool enabled) = 0;

  // The outer place of the window, in twips, and the screen size in twips.
  virtual settings::WindowGeometry geometry() const = 0;
  virtual void setGeometry(const settings::WindowGeometry& place) = 0;
  virtual double screenWidthTwips() const = 0;
  virtual double screenHeightTwips() const = 0;
  virtual bool isMinimizedOrMaximized() const = 0;
  virtual void showNormal() = 0;

  // The edit box's font; setting it may be refused by the window system (std::runtime_error).
  virtual platform::ControlFont editFont() const = 0;
  virtual void setEditFont(const platform::ControlFont& font) = 0;
  // The edit box shows its bytes as Shift-JIS while the edit font is a Far-East font.
  virtual void setFarEastMode(bool farEast) = 0;

  // Lays the window out again (after the tool bar was switched on or off).
  virtual void layout() = 0;
  // Raises the visible tool windows without activating them.
  virtual void keepToolWindowsOnTop() = 0;
  virtual void focusEditArea() = 0;
  virtual void closeWindow() = 0;
};

}  // namespace koraven::program
