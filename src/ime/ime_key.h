// An input-method key event (an X keysym and modifier state) in the editor's key model.
#pragma once

namespace koraven::ime {

// The X modifier bits of a key event's state, and the bit input-method servers add for a release.
namespace keystate {
inline constexpr unsigned Shift = 1u << 0, Control = 1u << 2, Alt = 1u << 3, Mod4 = 1u << 6,
                          Super = 1u << 26, Hyper = 1u << 27, Meta = 1u << 28, Release = 1u << 30;
}

struct ImeKey {
  enum class Kind {
    Character,     // charCode: a key character 0x20-0x7E, or a Thai character as its TIS-620 byte
    BackSpace,     // takes the character before the caret
    Modifier,      // Shift, Ctrl, Caps Lock and the like: the caret stays where it is
    Other,         // any other key: it may move the caret or change the text
  };
  Kind kind = Kind::Other;
  int virtualKey = 0;  // the editor's virtual-key code, 0 when the key has none
  int shiftMask = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  int charCode = 0;
  bool release = false;
  // Super, Hyper or Meta is held, which the editor's key model has no bit for: a desktop shortcut.
  bool desktopModifier = false;
};

// keysym with state as the editor's key model sees it.
ImeKey imeKeyOf(unsigned keysym, unsigned state);

}  // namespace koraven::ime
