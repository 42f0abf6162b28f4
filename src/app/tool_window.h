// What the tool windows (find window, on-screen keyboard) do alike: moving by twips, showing.
#pragma once

#include "platform/system_services.h"

class QWidget;

namespace koraven::app {

// Moves window's outer corner to the place given in twips.
void moveToTwips(QWidget& window, platform::SystemServices& system, double leftTwips, double topTwips);

// Shows window modeless; it is raised and takes the keyboard only when activate.
void showToolWindow(QWidget& window, bool activate);

}  // namespace koraven::app
