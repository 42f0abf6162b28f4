// Where the on-screen keyboard stands when it is placed: beside the editor, bottom edges level.
#pragma once

#include <optional>

#include "settings/settings_host.h"

namespace koraven::input {

struct KeyboardPlacement {
  settings::WindowGeometry editor;             // the editor window's outer place, twips
  double windowWidth = 0, windowHeight = 0;    // the keyboard window's outer size, twips
  double screenWidth = 0, screenHeight = 0;    // twips
  std::optional<settings::WindowGeometry> findWindow;  // the find window's place, once it has one
  double twipsPerPixelX = 15;  // a left edge within half a pixel of the find window's is the same
};

struct KeyboardPoint {
  double left = 0, top = 0;
  bool operator==(const KeyboardPoint&) const = default;
};

// Right of the editor window (pulled back onto the screen), bottom edges aligned; below the
// find window when that stands in the same column and would be overlapped; never beyond the
// screen's bottom, right, top or left edge.
KeyboardPoint keyboardPlace(const KeyboardPlacement& p);

}  // namespace koraven::input
