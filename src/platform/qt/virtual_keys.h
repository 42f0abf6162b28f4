// Qt key events in the Windows key model: virtual-key codes and shift masks.
#pragma once

#include <Qt>

class QKeyEvent;

namespace koraven::platform::qt {

// The virtual-key code of the key of a Qt key event, or 0 when it has none. Physical keys
// count where the layout would hide them: a Thai X layout still gives D for the D key.
int virtualKeyOf(const QKeyEvent& event);

// The shift mask (1 Shift, 2 Ctrl, 4 Alt) of modifiers.
int shiftMaskOf(Qt::KeyboardModifiers modifiers);

// The shift mask of a key event as Windows reports it: a modifier key counts as held in its
// own key-down and as released in its own key-up.
int shiftMaskOf(const QKeyEvent& event);

// The Qt key of a virtual-key code that the text box acts on (navigation and editing keys,
// letters, digits), or Qt::Key_unknown.
Qt::Key qtKeyOfVirtualKey(int virtualKey);

}  // namespace koraven::platform::qt
