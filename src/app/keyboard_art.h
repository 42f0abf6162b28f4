// The on-screen keyboard's pictures, drawn from its key rows and the Thai key tables: at build
// time into the bitmap files, at run time for a screen with more device pixels per pixel.
#pragma once

#include <QImage>

namespace koraven::app {

// The four 345 x 100 quarters of keyboard type 0, 1 or 2 in one 690 x 200 picture (pixels of the
// window): Latin legends left, Thai right, unshifted on top, shifted below. Each key stands
// inside its row's band and its cells' 23-pixel columns. The picture has devicePixelRatio device
// pixels per pixel and is drawn for them: edges on device pixels, legends in a font of that
// many device pixels.
QImage drawKeyboard(int keyboardType, qreal devicePixelRatio = 1);

}  // namespace koraven::app
