// Placing a dialog over its owner window, kept inside the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace koraven::app {

// The top-left corner that centres a dialog of dialogSize over owner, clamped into screen.
QPoint centeredOver(QSize dialogSize, QRect owner, QRect screen);
// Moves dialog so that its frame stands centred over owner's.
void centerOver(QWidget& dialog, const QWidget& owner);

}  // namespace koraven::app
