// The tool-bar artwork, drawn at run time: button faces up and pressed, the language sign.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string_view>

namespace koraven::app {

// The face of the button with this control name ("NewButton", ...) in the given size.
QPixmap buttonPicture(std::string_view buttonName, QSize size, bool pressed);
// The language sign: the Thai picture or the English picture.
QPixmap languageSignPicture(bool thai);
// The program's icon: a Thai letter on a sheet of paper.
QIcon programIcon();

}  // namespace koraven::app
