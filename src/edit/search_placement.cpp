// Where the find window first appears: right of the editor window, level with the edit box.
#include "edit/search_placement.h"

namespace koraven::edit {

TwipsPoint firstSearchPlace(const SearchPlacement& p) {
  double x = p.editor.left + p.editor.width;
  if (x + p.windowWidth > p.screenWidth) x = p.screenWidth - p.windowWidth;
  if (x < 0) x = 0;

  const int pixels = p.captionHeight + p.menuHeight - p.borderHeight + p.frameHeight + p.editAreaTop + 1;
  double y = p.editor.top + pixels * p.twipsPerPixelY;
  if (y + p.windowHeight > p.screenHeight) y = p.screenHeight - p.windowHeight;
  if (y + p.windowHeight > p.editor.top + p.editor.height) y = p.editor.top + p.editor.height - p.windowHeight;
  if (y < 0) y = 0;
  return {x, y};
}

}  // namespace koraven::edit
