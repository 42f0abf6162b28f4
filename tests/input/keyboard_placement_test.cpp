// Where the on-screen keyboard is placed: beside the editor, under the find window, on the screen.
#include "input/keyboard_placement.h"

#include <gtest/gtest.h>

namespace koraven::input {
namespace {

// Lengths are in twips, 15 to the pixel: the 1280 x 1024 screen is 19200 x 15360 and the 354 x 122
// keyboard window 5310 x 1830.
constexpr double Screen_W = 1280 * 15, Screen_H = 1024 * 15;
constexpr double Kbd_W = 354 * 15, Kbd_H = 122 * 15;

// A geometry lists left, top, width and height, so the editor {1500, 1500, 9000, 6000} ends at
// 10500 on the right and 7500 at the bottom.
KeyboardPlacement placement(settings::WindowGeometry editor,
                            std::optional<settings::WindowGeometry> find = std::nullopt) {
  return {.editor = editor, .windowWidth = Kbd_W, .windowHeight = Kbd_H, .screenWidth = Screen_W,
          .screenHeight = Screen_H, .findWindow = find, .twipsPerPixelX = 15};
}

// Beside that editor the keyboard's top is 7500 - 1830 = 5670. A find window ending at 1800 + 5000
// = 6800 pushes it down; one ending at 2300 does not. Columns match by whole pixels: 10500 and
// 10505 both fall in pixel 700, 10515 in 701. The screen limit has the last word: 14500 under a
// find window becomes 15360 - 1830 = 13530.
TEST(KeyboardPlacement, FollowsTheRules) {
  struct Case {
    const char* what;
    KeyboardPlacement p;
    KeyboardPoint want;
  } cases[] = {
      {"beside the editor, bottoms level", placement({1500, 1500, 9000, 6000}), {10500, 7500 - Kbd_H}},
      {"pulled back at the right edge", placement({12000, 1500, 9000, 6000}), {Screen_W - Kbd_W, 7500 - Kbd_H}},
      {"never left of the screen",
       {.editor = {0, 1500, 100, 6000}, .windowWidth = Screen_W + 300, .windowHeight = Kbd_H,
        .screenWidth = Screen_W, .screenHeight = Screen_H},
       {0, 7500 - Kbd_H}},
      {"never above the screen", placement({1500, 0, 9000, 600}), {10500, 0}},
      {"never below the screen", placement({1500, 12000, 9000, 6000}), {10500, Screen_H - Kbd_H}},
      {"under a find window in its column", placement({1500, 1500, 9000, 6000}, {{10500, 1800, 6000, 5000}}),
       {10500, 6800}},
      {"the same pixel column", placement({1500, 1500, 9000, 6000}, {{10505, 1800, 6000, 5000}}), {10500, 6800}},
      {"a find window in another column", placement({1500, 1500, 9000, 6000}, {{10515, 1800, 6000, 5000}}),
       {10500, 7500 - Kbd_H}},
      {"a find window above it", placement({1500, 1500, 9000, 6000}, {{10500, 300, 6000, 2000}}),
       {10500, 7500 - Kbd_H}},
      {"under the find window, then onto the screen",
       placement({1500, 1500, 9000, 6000}, {{10500, 9000, 6000, 5500}}), {10500, Screen_H - Kbd_H}},
  };
  for (const Case& c : cases) EXPECT_EQ(keyboardPlace(c.p), c.want) << c.what;
}

}  // namespace
}  // namespace koraven::input
