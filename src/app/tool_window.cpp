// What the tool windows (find window, on-screen keyboard) do alike: moving by twips, showing.
#include "app/tool_window.h"

#include <QWidget>
#include <cmath>

namespace koraven::app {

void moveToTwips(QWidget& window, platform::SystemServices& system, double leftTwips, double topTwips) {
  window.move(static_cast<int>(std::lround(leftTwips / system.twipsPerPixelX())),
              static_cast<int>(std::lround(topTwips / system.twipsPerPixelY())));
}

void showToolWindow(QWidget& window, bool activate) {
  // The window manager minimises a tool window with the editor; shown again still minimised,
  // it would take the editor back down with it.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  window.show();
  if (activate) {
    window.raise();
    window.activateWindow();
  }
  window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

}  // namespace koraven::app
