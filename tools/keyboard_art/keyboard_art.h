// Draws the keyboard pictures from the on-screen keyboard's own key rows and the Thai key tables.
#pragma once

#include <QImage>

namespace koraven::tools {

// The four 345 x 100 quarters of keyboard type 0, 1 or 2 in one 690 x 200 picture: Latin
// legends left, Thai right, unshifted on top, shifted below. Each run of cells with the same
// pair of codes is one key, drawn inside its row's band and its cells' 23-pixel columns.
QImage drawKeyboard(int keyboardType);

}  // namespace koraven::tools
