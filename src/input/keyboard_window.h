// The on-screen keyboard window as the keyboard logic sees it; its widget lives with the application.
#pragma once

#include <string>

#include "settings/settings_host.h"

namespace koraven::input {

// What happens in the window: clicks on the picture, its key events, its activation, its close box.
class KeyboardWindowEvents {
 public:
  virtual ~KeyboardWindowEvents() = default;
  // A mouse button went down at (x, y), pixels relative to the picture, with that shift mask.
  virtual void pictureClicked(int x, int y, int shiftMask) = 0;
  // A key went down while the window had the focus; a key code and mask set to 0 discard it.
  virtual void keyDown(int& virtualKey, int& shiftMask) = 0;
  virtual void keyUp(int shiftMask) = 0;
  // The window became the active window.
  virtual void activated() = 0;
  // The close box of the window's frame (or its window menu).
  virtual void closeClicked() = 0;
};

// The modeless tool window "キーボード" with one picture control, KbdImage, that shows one quarter
// of the keyboard bitmap by where it stands in the 346 x 101 client area. Built once, then only
// hidden and shown.
class KeyboardWindow {
 public:
  KeyboardWindow() = default;
  KeyboardWindow(const KeyboardWindow&) = delete;
  KeyboardWindow& operator=(const KeyboardWindow&) = delete;
  virtual ~KeyboardWindow() = default;

  // Loads the bitmap file of keyboard type keyboardType into KbdImage; false (and no picture)
  // when it cannot be read. The file holds the type's key rows drawn one pixel to a pixel; a
  // window on a screen of more device pixels per pixel may show them drawn for its density.
  // The window's keys (for assistive technology) follow the type, picture or not.
  virtual bool loadPicture(const std::string& path, int keyboardType) = 0;
  // KbdImage's left and top in the client area, pixels.
  virtual void movePicture(int left, int top) = 0;
  virtual int pictureLeft() const = 0;
  virtual int pictureTop() const = 0;

  // The outer size (its frame included) in twips.
  virtual double widthTwips() const = 0;
  virtual double heightTwips() const = 0;
  // The outer place in twips; setting it moves the window (its size is its picture's).
  virtual settings::WindowGeometry geometry() const = 0;
  virtual void moveTo(double leftTwips, double topTwips) = 0;

  virtual bool isVisible() const = 0;
  // Shows the window modeless; with activate it becomes the active window.
  virtual void showModeless(bool activate) = 0;
  virtual void hide() = 0;
  virtual void raiseWithoutActivating() = 0;
  // Makes the editor window that owns this one the active window.
  virtual void activateOwner() = 0;
  // A disabled window takes no clicks and no keys (while a text transfer runs).
  virtual void setWindowEnabled(bool enabled) = 0;
};

}  // namespace koraven::input
