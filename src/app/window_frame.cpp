// A window's outer place, frame included, also before the window manager has framed it.
#include "app/window_frame.h"

#include <QWidget>
#include <QWindow>

#include "platform/qt/frame_extents.h"

namespace koraven::app {

bool frameKnown(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

QSize outerSize(QWidget& window, QMargins fallback) {
  if (frameKnown(window)) return window.frameGeometry().size();
  const QMargins frame = platform::qt::expectedFrameMargins(window).value_or(fallback);
  return window.size().grownBy(frame);
}

QPoint frameCorner(const QWidget& window, const std::optional<QPoint>& asked) {
  return !frameKnown(window) && asked ? *asked : window.frameGeometry().topLeft();
}

void moveFrameTo(QWidget& window, QPoint corner) {
  // Before its native window exists, and once Qt knows the frame, a move places the frame.
  if (!window.testAttribute(Qt::WA_WState_Created) || frameKnown(window)) {
    window.move(corner);
  } else if (window.isVisible() && window.windowHandle()) {
    // Mapped, not framed yet: the window manager is asked for the frame's place.
    window.windowHandle()->setFramePosition(corner);
  } else {
    // Not mapped: the window manager keeps the inside where it stands and frames it there.
    const QMargins frame = platform::qt::expectedFrameMargins(window).value_or(QMargins());
    window.move(corner + QPoint(frame.left(), frame.top()));
  }
}

}  // namespace koraven::app
