// The keys of the on-screen keyboard one by one: where each stands, what its picture writes on
// it, and the name assistive technology gives it. The picture, its clicks and its names all
// come from the key rows.
#pragma once

#include <string>
#include <vector>

namespace koraven::input {

// One key: the run of cells of a row with the same pair of codes (unshifted, shifted).
struct KeyboardKey {
  int row = 0;
  int firstColumn = 1, lastColumn = 1;  // 1-based cells
  char plain = ' ', shifted = ' ';      // the codes of its cells
  bool operator==(const KeyboardKey&) const = default;
};

// Every key of keyboard type 0, 1 or 2, row by row from the top, left to right.
std::vector<KeyboardKey> keyboardKeys(int keyboardType);

// The key's face in the client area, pixels, both corners inside: its cells' columns but the
// last pixel, which parts it from the next key, and its row's band.
struct KeyRect {
  int left, top, right, bottom;
};
KeyRect keyRect(const KeyboardKey& key);

// Whether a click on the key types something, with Shift held or not.
bool typesSomething(const KeyboardKey& key);

// What the picture writes on the key (UTF-8) in the Latin or Thai quarter, unshifted or shifted:
// the character it types (a Thai mark on the dotted circle of its base), the name of a key
// without a character of its own ("BS", "Tab", "Enter", "Caps", "Shift", the mode key), or
// nothing where it types only in the other shift state.
std::string keyLegend(int keyboardType, const KeyboardKey& key, bool thai, bool shifted);

// The key's accessible name: its Thai and its Latin character as the unshifted face shows
// them ("ก d"), the shifted face's for a key that types only with Shift, or the key's own name
// ("Backspace", "Tab", "Enter"). Empty for a key that types nothing.
std::string keyName(int keyboardType, const KeyboardKey& key);
// What Shift makes of it ("Shift: ฏ D"), empty when that is nothing else.
std::string keyShiftedName(int keyboardType, const KeyboardKey& key);

}  // namespace koraven::input
