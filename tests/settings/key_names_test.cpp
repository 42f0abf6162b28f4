// The toggle key and the paste key, read from and written to KORAVEN.INI.
#include <gtest/gtest.h>

#include "settings/key_names.h"

namespace koraven::settings {
namespace {

TEST(ToggleKey, ReadsModifiersAndKey) {
  // In the mask Shift is 1, Ctrl 2 and Alt 4, so CTRL+ALT gives 6. Function keys count up from
  // 0x70 for F1, so F24 is 0x70 + 23 = 0x87. A bad key becomes F10 (0x79) but keeps the modifiers
  // that were read.
  struct Case {
    const char* value;
    int code, mask;
    bool bad;
    const char* written;
  } cases[] = {
      {"F10", 0x79, 0, false, "F10"},
      {"F1", 0x70, 0, false, "F1"},
      {"CTRL+ALT+T", 0x54, 6, false, "CTRL+ALT+T"},
      {"SHIFT+`", 0xC0, 1, false, "SHIFT+`"},
      {"ctrl+shift+f3", 0x72, 3, false, "SHIFT+CTRL+F3"},
      {"ALT+1", 0x79, 4, true, "ALT+F10"},  // the mask survives a bad key
      {"G3", 0x72, 0, false, "F3"},         // the first character is not checked
      {"F24", 0x87, 0, false, "F24"},       // the bound
      {"F25", 0x79, 0, true, "F10"},
      {"F0", 0x79, 0, true, "F10"},
      {"F1.5", 0x79, 0, true, "F10"},
      {"a", 0x41, 0, false, "A"},
      {"", 0x79, 0, true, "F10"},
      {"CTRL+", 0x79, 2, true, "CTRL+F10"},
      {"SHIFTCTRLALT+Z", 0x5A, 7, false, "SHIFT+CTRL+ALT+Z"},
      {"\xa1", 0x79, 0, true, "F10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ToggleKeyReading r = readToggleKey(c.value);
    EXPECT_EQ(r.key.code, c.code);
    EXPECT_EQ(r.key.shiftMask, c.mask);
    EXPECT_EQ(r.bad, c.bad);
    EXPECT_EQ(toggleKeyString(r.key), c.written);
    // Reading accepts more forms than writing produces, so the way back starts from the written
    // form: ctrl+shift+f3 is written SHIFT+CTRL+F3, which must give code 0x72 and mask 3 again.
    EXPECT_EQ(readToggleKey(toggleKeyString(r.key)).key, r.key);  // and back
  }
}

TEST(PasteKey, BuildsTheKeystrokeString) {
  // In the keystroke string + stands for Shift, ^ for Ctrl and % for Alt, and named keys take
  // braces. The written form runs the modifiers together before one plus sign, as in SHIFTCTRL+V,
  // unlike the toggle key's SHIFT+CTRL. A bad value loses its modifiers too: ALT+F0 becomes ^(V).
  struct Case {
    const char* value;
    const char* keys;
    bool bad;
    const char* written;
  } cases[] = {
      {"SHIFT+INS", "+({INSERT})", false, "SHIFT+INS"},
      {"CTRL+V", "^(V)", false, "CTRL+V"},
      {"CTRL+SHIFT+V", "+^(V)", false, "SHIFTCTRL+V"},
      {"ALT+F5", "%({F5})", false, "ALT+F5"},
      {"ALT+CTRL+F3", "^%({F3})", false, "CTRLALT+F3"},
      {"INS", "{INSERT}", false, "INS"},
      {"V", "V", false, "V"},
      {"ctrl+v", "^(V)", false, "CTRL+V"},
      {"", "^(V)", true, "CTRL+V"},
      {"CTRL+1", "^(V)", true, "CTRL+V"},
      {"SHIFT+F0", "^(V)", true, "CTRL+V"},
      {"ALT+F0", "^(V)", true, "CTRL+V"},
      {"F24", "{F24}", false, "F24"},
      {"F25", "^(V)", true, "CTRL+V"},
      {"SHIFT+INSERT", "^(V)", true, "CTRL+V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    PasteKeyReading r = readPasteKey(c.value);
    EXPECT_EQ(r.keys, c.keys);
    EXPECT_EQ(r.bad, c.bad);
    EXPECT_EQ(pasteKeyString(r.keys), c.written);
    EXPECT_EQ(readPasteKey(pasteKeyString(r.keys)).keys, r.keys);  // and back
  }
}

TEST(PasteKey, WritesKeystrokeStringsBuiltElsewhere) {
  // The signs may stand in another order than readPasteKey builds them; the written names keep
  // Shift, Ctrl, Alt, so %^+ gives SHIFTCTRLALT.
  struct Case {
    const char* keys;
    const char* written;
  } cases[] = {{"+^({F3})", "SHIFTCTRL+F3"}, {"^(V)", "CTRL+V"}, {"{INSERT}", "INS"},
               {"%^+({INSERT})", "SHIFTCTRLALT+INS"}, {"{F12}", "F12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(pasteKeyString(c.keys), c.written);
  }
}

}  // namespace
}  // namespace koraven::settings
