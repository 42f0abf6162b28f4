// The toggle key and the paste key as KORAVEN.INI names them ("CTRL+ALT+T", "SHIFT+INS").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace koraven::settings {

// The highest function key a hand-edited file may name. The options dialog offers F1 to F10;
// keyboards have up to F24, and the window system can deliver all of them.
inline constexpr int kFunctionKeyBound = 24;

inline constexpr int16_t kVkF1 = 0x70, kVkF10 = 0x79, kVkBackquote = 0xC0;

struct ToggleKey {
  int16_t code = kVkF10;  // virtual-key code
  int16_t shiftMask = 0;  // 1 Shift, 2 Ctrl, 4 Alt
  bool operator==(const ToggleKey&) const = default;
};

struct ToggleKeyReading {
  ToggleKey key;
  bool bad = false;  // the key name was not understood; the code became F10
};

// "SHIFT", "CTRL", "ALT" anywhere in the value give the mask; the text after the last "+" is
// the key: "`", a letter A-Z, or a function key Fn (1 <= n <= kFunctionKeyBound; the first
// character is not checked). Case is ignored.
ToggleKeyReading readToggleKey(std::string_view value);
// "SHIFT+CTRL+ALT+F10" style; modifiers in that order.
std::string toggleKeyString(const ToggleKey& key);

struct PasteKeyReading {
  std::string keys;  // keystroke notation, e.g. "^(V)"
  bool bad = false;  // the key name was not understood; the keys became "^(V)"
};

// "CTRL+V" -> "^(V)", "SHIFT+INS" -> "+({INSERT})", "ALT+F5" -> "%({F5})", "V" -> "V".
PasteKeyReading readPasteKey(std::string_view value);
// The reverse: "+^({F3})" -> "SHIFTCTRL+F3", "^(V)" -> "CTRL+V", "{INSERT}" -> "INS". The
// modifier words are not separated; the reader finds them anywhere.
std::string pasteKeyString(std::string_view pasteKeys);

}  // namespace koraven::settings
