// The tool-bar artwork, drawn at run time: button faces up and pressed, the language sign,
// the program's icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <string_view>

class QPainter;

namespace koraven::app {

// The pictures have devicePixelRatio device pixels per pixel and are drawn for them, their
// one-pixel lines on whole device pixels: sharp on a screen that scales the window.

// The face of the button with this control name ("NewButton", ...) in the given size (pixels).
QPixmap buttonPicture(std::string_view buttonName, QSize size, bool pressed, qreal devicePixelRatio = 1);
// The disabled look of a button face: the frame as it is, the glyph greyed and etched (a shadow
// outline with a light one beneath it), its colours gone; at the face's device pixel ratio.
QPixmap greyedPicture(const QPixmap& face);
// The language sign: the Thai picture or the English picture.
QPixmap languageSignPicture(bool thai, qreal devicePixelRatio = 1);
// The program's icon: a Thai letter on a sheet of paper, drawn into a square of side units from
// the painter's origin (the desktop's scalable icon is drawn by it too).
void drawProgramIcon(QPainter& p, double side);
// The program's icon as a picture side pixels square (the desktop's icon files are these).
QImage programIconImage(int side);
// The window's icon, in the sizes window managers ask for.
QIcon programIcon();

}  // namespace koraven::app
