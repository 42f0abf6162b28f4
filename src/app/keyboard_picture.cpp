// KbdImage: the on-screen keyboard's picture control and the keys it shows.
#include "app/keyboard_picture.h"

#include <QAccessible>

#include "input/on_screen_keys.h"
#include "platform/text_box.h"

namespace koraven::app {

KeyboardPicture::KeyboardPicture(QWidget* window) : QLabel(window) { setObjectName("KbdImage"); }

// keyboardType_ starts at -1, so the first call with type 0 still fills the list; repeating the
// current type sends no event.
void KeyboardPicture::setKeyboardType(int keyboardType) {
  if (keyboardType == keyboardType_) return;
  keyboardType_ = keyboardType;
  keys_.clear();
  for (const input::KeyboardKey& key : input::keyboardKeys(keyboardType))
    if (input::typesSomething(key)) keys_.push_back(key);
  // Raised before the event goes out, so a listener that reads at once finds the new keys and the
  // new version together.
  ++keysVersion_;
  // Whoever reads the keys reads them again.
  QAccessibleEvent changed(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&changed);
}

QRect KeyboardPicture::shownFace(const input::KeyboardKey& key) const {
  const input::KeyRect r = input::keyRect(key);
  const QRect client(0, 0, input::KeyboardClientWidth, input::KeyboardClientHeight);
  // Both corners count as inside: left 10 and right 30 make a face 21 pixels wide.
  return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).intersected(client);
}

void KeyboardPicture::pressKey(const input::KeyboardKey& key, bool withShift) {
  if (!pressedAt) return;
  // The face is in window coordinates, pressedAt wants picture ones: a centre at x 100 with the
  // picture at x 8 gives 92.
  pressedAt(shownFace(key).center() - pos(), withShift ? platform::shiftmask::Shift : 0);
}

}  // namespace koraven::app
