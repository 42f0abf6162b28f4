// What the tool windows (find window, on-screen keyboard) do alike: moving by twips, showing.
#pragma once

#include <QPoint>

#include "platform/system_services.h"

class QWidget;

namespace koraven::app {

// Moves window's outer corner (its frame's) to the place given in twips; gives that corner in pixels.
QPoint moveToTwips(QWidget& window, platform::SystemServices& system, double leftTwips, double topTwips);

// Shows window modeless; it is raised and takes the keyboard only when activate. Asked before
// its owner, the editor window, is shown, it comes up right after the owner: a window manager
// keeps a tool window above its owner only when it knows the owner as it maps the tool window.
void showToolWindow(QWidget& window, bool activate);
// Between a showToolWindow call made before the owner was shown and the window coming up.
bool toolWindowShowPending(const QWidget& window);
// Hides window, also one still waiting for its owner.
void hideToolWindow(QWidget& window);

}  // namespace koraven::app
