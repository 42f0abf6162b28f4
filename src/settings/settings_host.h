// The window-side state that loading and saving the settings reads and changes.
#pragma once

#include <string>

#include "platform/control_font.h"

namespace koraven::settings {

struct WindowGeometry {  // twips
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// Implemented by the editor window; a fake in tests.
class SettingsHost {
 public:
  virtual ~SettingsHost() = default;

  virtual double screenWidthTwips() = 0;
  virtual double screenHeightTwips() = 0;
  virtual WindowGeometry mainWindowGeometry() = 0;
  virtual void setMainWindowGeometry(const WindowGeometry& g) = 0;
  virtual WindowGeometry keyboardWindowGeometry() = 0;
  virtual void setKeyboardWindowGeometry(const WindowGeometry& g) = 0;

  // The first start: the help pages open once the window is up.
  virtual void queueHelpAtStart() = 0;

  // The editor font is the font of the edit box. setEditFont throws std::runtime_error
  // when the window system refuses the face.
  virtual platform::ControlFont editFont() = 0;
  virtual void setEditFont(const platform::ControlFont& font) = 0;
  // Decides whether the edit font is a Far-East font (all Thai processing off then).
  virtual void detectFarEastFont(const std::string& face) = 0;
  // The font the header and footer boxes start with before a font spec is applied.
  virtual platform::ControlFont pageBoxFont() = 0;
  // Throws std::runtime_error when the window system refuses the face.
  virtual void checkFace(const std::string& face) = 0;

  virtual bool toolbarChecked() = 0;
  virtual void setToolbarChecked(bool checked) = 0;
  virtual bool keyboardChecked() = 0;
  // Shows the on-screen keyboard and checks its menu item.
  virtual void showOnScreenKeyboard() = 0;
  // The transfer menu item and tool-bar button, enabled together.
  virtual void setTransferEnabled(bool enabled) = 0;
};

}  // namespace koraven::settings
