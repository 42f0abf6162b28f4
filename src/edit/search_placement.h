// Where the find window first appears: right of the editor window, level with the edit box.
#pragma once

#include "settings/settings_host.h"

namespace koraven::edit {

struct SearchPlacement {
  settings::WindowGeometry editor;    // the editor window's outer place, twips
  double windowWidth = 0, windowHeight = 0;  // the find window's outer size, twips
  double screenWidth = 0, screenHeight = 0;  // twips
  // System metrics in pixels: caption, menu bar, border and sizing-frame heights.
  int captionHeight = 0, menuHeight = 0, borderHeight = 0, frameHeight = 0;
  int editAreaTop = 0;  // pixels, the edit box's top in the editor's client area
  double twipsPerPixelY = 15;
};

struct TwipsPoint {
  double left = 0, top = 0;
  bool operator==(const TwipsPoint&) const = default;
};

// The window's left and top: beside the editor (pulled back onto the screen) and level with
// the top of the edit box (pulled up to stay on the screen, then to end no lower than the
// editor window), never above or left of the screen.
TwipsPoint firstSearchPlace(const SearchPlacement& p);

}  // namespace koraven::edit
