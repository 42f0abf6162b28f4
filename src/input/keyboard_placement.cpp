// Where the on-screen keyboard stands when it is placed: beside the editor, bottom edges level.
#include "input/keyboard_placement.h"

#include <cmath>

namespace koraven::input {

KeyboardPoint keyboardPlace(const KeyboardPlacement& p) {
  double x = p.editor.left + p.editor.width;
  if (x + p.windowWidth > p.screenWidth) x = p.screenWidth - p.windowWidth;
  if (x < 0) x = 0;
  double y = p.editor.top + p.editor.height - p.windowHeight;
  // The two tool windows stand one above the other. Both are placed in whole pixels, so
  // "the same left edge" is the same pixel column.
  if (p.findWindow && std::abs(x - p.findWindow->left) < p.twipsPerPixelX / 2 &&
      y < p.findWindow->top + p.findWindow->height)
    y = p.findWindow->top + p.findWindow->height;
  if (y + p.windowHeight > p.screenHeight) y = p.screenHeight - p.windowHeight;
  if (y < 0) y = 0;
  return {x, y};
}

}  // namespace koraven::input
