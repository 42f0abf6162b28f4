// Placing a dialog over its owner window, kept inside the screen.
#include "app/center_over.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/window_frame.h"

namespace koraven::app {
namespace {

int clampedStart(int ownerStart, int ownerLength, int length, int screenLength) {
  int start = ownerStart + (ownerLength - length) / 2;
  start = std::min(start, screenLength - length);
  return std::max(start, 0);
}

}  // namespace

QPoint centeredOver(QSize dialogSize, QRect owner, QRect screen) {
  return {clampedStart(owner.left(), owner.width(), dialogSize.width(), screen.width()),
          clampedStart(owner.top(), owner.height(), dialogSize.height(), screen.height())};
}

void centerOver(QWidget& dialog, const QWidget& owner) {
  const QScreen* screen = owner.screen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  // A dialog about to be shown has no frame yet: the one it will get counts.
  moveFrameTo(dialog, centeredOver(outerSize(dialog, QMargins()), owner.frameGeometry(), area));
}

}  // namespace koraven::app
