// The frame the window manager puts around a window, known before the window is shown.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace koraven::platform::qt {

// The widths of the frame (title bar and borders) the window manager will draw around window,
// asked of it before the window is first shown (the window gets its native window for that).
// Nullopt without an X11 window manager that answers such a question. Asked once per window.
std::optional<QMargins> expectedFrameMargins(QWidget& window);

// The window manager of display (an Xlib Display) says it answers the question for a window's
// frame. It answers by setting the window's _NET_FRAME_EXTENTS, in the order of its events.
bool windowManagerAnswersFrameRequests(void* display);
// Asks it that question for window.
void requestFrameExtents(void* display, unsigned long window);

}  // namespace koraven::platform::qt
