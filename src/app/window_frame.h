// A window's outer place, frame included, also before the window manager has framed it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace koraven::app {

// Qt knows the frame the window manager drew around window.
bool frameKnown(const QWidget& window);

// The outer size: the drawn frame's; before that, the window's size with the frame the window
// manager says it will draw, or with fallback around it when it does not say.
QSize outerSize(QWidget& window, QMargins fallback);

// Where the frame's top-left corner stands: the drawn frame's; until the window manager has
// framed the window, asked (where moveFrameTo last put it) when there is one.
QPoint frameCorner(const QWidget& window, const std::optional<QPoint>& asked);

// Puts the frame's top-left corner at corner, whether the window is framed yet or not: Qt takes
// a move of a window it has not seen framed for the inside's place.
void moveFrameTo(QWidget& window, QPoint corner);

}  // namespace koraven::app
