// The editor's typing cases: keys typed from an empty or given text and what the user sees after.
#pragma once

#include "key_script.h"

namespace koraven::typing::testing {

// What real typing proves, typed into the editor's real box (typing_widget_test.cpp) and, where
// the keys need no text before them, through the system input method into other programs
// (tests/ime, tests/e2e/ime_e2e.sh). The engine's rule edge cases run on the in-memory box in
// input_engine_test.cpp.
inline constexpr TypingCase kEditorTypingCases[] = {
    // The conversion results for text typed key by key.
    {"ก่: a tone typed low", 0, 0, "", 0, 0, "d j", "A1 8B", 2, 0, 0},
    {"กิ่", 0, 0, "", 0, 0, "d b j", "A1 D4 E8", 3, 0, 0},
    {"ป่", 0, 0, "", 0, 0, "x j", "BB 86", 2, 0, 0},
    {"ปิ: a tall consonant shifts the vowel left", 0, 0, "", 0, 0, "x b", "BB 81", 2, 0, 0},
    {"ปิ่: the tone above a shifted vowel is high", 0, 0, "", 0, 0, "x b j", "BB 81 9B", 3, 0, 0},
    {"ปั", 0, 0, "", 0, 0, "x y", "BB 98", 2, 0, 0},
    {"ปุ่", 0, 0, "", 0, 0, "x 6 j", "BB D8 86", 3, 0, 0},
    {"กุ่", 0, 0, "", 0, 0, "d 6 j", "A1 D8 8B", 3, 0, 0},
    {"น้ำ", 0, 0, "", 0, 0, "o h e", "B9 E9 D3", 3, 0, 0},
    {"ป้ำ: SARA AM after a tall consonant", 0, 0, "", 0, 0, "x h e", "BB 9C D3", 3, 0, 0},
    {"ก่ำ: SARA AM raises the tone", 0, 0, "", 0, 0, "d j e", "A1 E8 D3", 3, 0, 0},
    {"ก่ำ then Backspace lowers the tone", 0, 0, "", 0, 0, "d j e BS", "A1 8B", 2, 0, 0},
    {"ฐุ: THO THAN loses its tail", 0, 0, "", 0, 0, "{ 6", "80 D8", 2, 0, 0},
    {"ฐุ then Backspace gives it back", 0, 0, "", 0, 0, "{ 6 BS", "B0", 1, 0, 0},
    {"TIS-620 set: no forms", 0, Tis, "", 0, 0, "x b j { 6", "BB D4 E8 B0 D8", 5, 0, 0},
    // Sequence rules.
    {"upper vowel twice beeps", 0, 0, "", 0, 0, "d b b", "A1 D4", 2, 0, 1},
    {"tone after SARA A beeps", 0, 0, "", 0, 0, "t j", "D0", 1, 0, 1},
    {"after MAI HAN-AKAT", 0, 0, "", 0, 0, "d y b SPACE", "A1 D1 20", 3, 0, 1},
    {"tone after NIKHAHIT beeps", 0, 0, "", 0, 0, "d Y j", "A1 ED", 2, 0, 1},
    // Toggle key.
    {"F10 switches to Latin", 0, EndsLatin, "", 0, 0, "F10 d", "64", 1, 0, 0},
    {"Shift+F10 does not switch", 0, 0, "", 0, 0, "+F10 d", "A1", 1, 0, 0},
    // Cells.
    {"Left over a cell", 0, 0, "A1 D4 E8", 3, 3, "LEFT", "A1 D4 E8", 0, 0, 0},
    {"Right stops at the next cell", 0, 0, "A1 D4 E8 A1 D4", 0, 0, "RIGHT", "A1 D4 E8 A1 D4", 3, 0, 0},
    {"Shift+Right selects a cell", 0, 0, "A1 D4 A1", 0, 0, "+RIGHT", "A1 D4 A1", 0, 2, 0},
    {"Shift+Left selects a cell", 0, 0, "A1 A1 D4", 3, 3, "+LEFT", "A1 A1 D4", 1, 2, 0},
    {"Delete takes the cell only", 0, 0, "A1 D4 E8 A1", 0, 0, "DEL", "A1", 0, 0, 0},
    {"Backspace takes one mark", 0, 0, "A1 D4 E8", 3, 3, "BS", "A1 D4", 2, 0, 0},
    {"End then Home", 0, 0, "D4 A1 D4", 0, 0, "END HOME", "D4 A1 D4", 1, 0, 0},
    {"Down lands after the marks", 0, 0, "A1 A1 0D 0A A1 D4 E8", 1, 1, "DOWN",
     "A1 A1 0D 0A A1 D4 E8", 7, 0, 0},
    // Keyboards and fonts.
    {"NEC Shift+0 gives THAI SEVEN", 2, 0, "", 0, 0, "+0", "F7", 1, 0, 0},
    {"NEC 0 gives JO JAN", 2, 0, "", 0, 0, "0", "A8", 1, 0, 0},
    {"Far-East keys pass unchanged", 0, FarEast, "", 0, 0, "d b b", "64 62 62", 3, 0, 0},
    {"Far-East toggle key", 0, FarEast | EndsLatin, "", 0, 0, "F10 d", "64", 1, 0, 0},
    // A Thai keyboard layout sends the Thai characters themselves: in Thai mode they are checked
    // and take their forms, in Latin mode they stay as they come.
    {"Thai layout text takes forms", 0, 0, "", 0, 0, "#BB #D4 #E8", "BB 81 9B", 3, 0, 0},
    {"Thai layout text is checked", 0, 0, "", 0, 0, "#A1 #D4 #D4", "A1 D4", 2, 0, 1},
    {"Thai layout text in Latin mode keeps its codes", 0, EndsLatin, "", 0, 0, "F10 #BB #D4 #E8", "BB D4 E8", 3, 0, 0},
    {"Thai layout text in Latin mode is not checked", 0, EndsLatin, "", 0, 0, "F10 #A1 #D4 #D4", "A1 D4 D4", 3, 0, 0},
    // A single-line box places the character itself.
    {"single-line box", 0, SingleLine, "61 62 63", 0, 3, "d b", "A1 D4", 2, 0, 0},
    {"single-line box toggle", 0, SingleLine | EndsLatin, "", 0, 0, "F10 d", "64", 1, 0, 0},
};

// A case that other programs can be given through the system input method: it starts from an
// empty text and uses only keys that type or take back characters, not the editor's cells nor
// its Far-East font.
inline bool needsNoEditorText(const TypingCase& c) {
  if (c.initial[0] != '\0' || (c.options & FarEast) != 0) return false;
  bool typingKeysOnly = true;
  forEachKeystroke(c.keys, [&](Keystroke k) {
    const bool typing = k.charCode != 0 || k.virtualKey == platform::vk::F10 ||
                        k.virtualKey == platform::vk::Back;
    typingKeysOnly = typingKeysOnly && typing;
  });
  return typingKeysOnly;
}

}  // namespace koraven::typing::testing
