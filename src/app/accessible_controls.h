// What assistive technology is told of the controls made of pictures: each tool-bar button a
// push button named by its menu item, each key of the on-screen keyboard a push button named by
// its Thai and Latin character, all with a press action that does what a click does.
#pragma once

namespace koraven::app {

// Makes the program's picture controls known to Qt's accessibility; once is enough, more is harmless.
void installAccessibleControls();

}  // namespace koraven::app
