// KbdImage: the on-screen keyboard's picture control, which also knows the keys it shows, so
// that assistive technology can offer them one by one.
#pragma once

#include <QLabel>
#include <functional>
#include <vector>

#include "input/keyboard_keys.h"

namespace koraven::app {

class KeyboardPicture : public QLabel {
  Q_OBJECT
 public:
  explicit KeyboardPicture(QWidget* window);

  // The keys follow the keyboard type, picture or not.
  void setKeyboardType(int keyboardType);
  int keyboardType() const { return keyboardType_; }
  // The keys that type something, row by row; keysVersion changes with each new set.
  const std::vector<input::KeyboardKey>& keys() const { return keys_; }
  int keysVersion() const { return keysVersion_; }

  // The part of the key's face the window shows, in the window's client area.
  QRect shownFace(const input::KeyboardKey& key) const;
  // Presses the key as a click at the middle of its shown face does, with Shift held or not.
  void pressKey(const input::KeyboardKey& key, bool withShift);

  // A mouse button went down at this point of the picture with this shift mask (a click, or a
  // key pressed another way).
  std::function<void(QPoint at, int shiftMask)> pressedAt;

 private:
  int keyboardType_ = -1;
  std::vector<input::KeyboardKey> keys_;
  int keysVersion_ = 0;
};

}  // namespace koraven::app
