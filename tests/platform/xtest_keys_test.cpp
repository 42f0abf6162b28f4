// The X keysym each stroke types into another program.
#include "platform/qt/xtest_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/text_box.h"

namespace koraven::platform::qt {
namespace {

// Maps strokes to keysyms through the static XTestKeys::keysymOf, one table row each, with 0
// standing for a stroke that types nothing. Each stroke is written as modifiers, virtual key,
// character, and its key is given by one of the last two.
TEST(XTestKeys, EveryStrokeTypesTheKeysymOtherProgramsRead) {
  struct Case {
    const char* what;
    KeyStroke stroke;
    std::uint32_t keysym;
  };
  // The Thai keysyms are 0x1000000 plus the Unicode code point: byte 0xA1 is U+0E01, hence
  // 0x1000E01. From 0xA1 to 0xF9 these rows keep the distance 0xD60 between byte and code point;
  // 0x80 and 0x8B do not, so they need a mapping of their own.
  const Case cases[] = {
      {"a letter", {0, 0, 'a'}, 'a'},
      {"a capital (its key's shifted column)", {0, 0, 'A'}, 'A'},
      {"a capital under Shift", {shiftmask::Shift, 0, 'V'}, 'V'},
      {"Ctrl names the key, whatever the case", {shiftmask::Ctrl, 0, 'V'}, 'v'},
      {"so does Alt", {shiftmask::Alt, 0, 'F'}, 'f'},
      {"a digit", {0, 0, '7'}, '7'},
      {"a brace character", {0, 0, '{'}, '{'},
      {"CR is Return", {0, 0, '\r'}, 0xFF0D},
      {"LF types nothing", {0, 0, '\n'}, 0},
      {"TAB", {0, 0, '\t'}, 0xFF09},
      {"another control byte types nothing", {0, 0, 0x01}, 0},
      {"DEL byte types nothing", {0, 0, 0x7F}, 0},
      {"Alt+Tab", {shiftmask::Alt, vk::Tab, 0}, 0xFF09},
      {"F5", {0, vk::F1 + 4, 0}, 0xFFC2},
      {"Insert", {shiftmask::Shift, vk::Insert, 0}, 0xFF63},
      {"Delete", {0, vk::Delete, 0}, 0xFFFF},
      {"Backspace", {0, vk::Back, 0}, 0xFF08},
      {"Thai ko kai", {0, 0, 0xA1}, 0x1000E01},
      {"Thai sara am", {0, 0, 0xD3}, 0x1000E33},
      {"the last Thai digit", {0, 0, 0xF9}, 0x1000E59},
      {"a low tone-mark variant is the tone mark", {0, 0, 0x8B}, 0x1000E48},
      {"tho than without its tail is tho than", {0, 0, 0x80}, 0x1000E10},
  };
  for (const Case& c : cases) EXPECT_EQ(XTestKeys::keysymOf(c.stroke), c.keysym) << c.what;
}

}  // namespace
}  // namespace koraven::platform::qt
