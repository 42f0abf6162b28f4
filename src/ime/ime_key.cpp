// An input-method key event (an X keysym and modifier state) in the editor's key model.
#include "ime/ime_key.h"

#include "platform/text_box.h"

namespace koraven::ime {
namespace {

namespace vk = platform::vk;

// X keysym values: they are fixed by the protocol, so no X header is needed for them.
constexpr unsigned kF1 = 0xFFBE, kF24 = 0xFFD5, kBackSpace = 0xFF08, kGrave = 0x60;
constexpr unsigned kLegacyThaiBase = 0x0D00, kUnicodeKeysym = 0x1000000;

bool isModifierKeysym(unsigned keysym) {
  return (keysym >= 0xFFE1 && keysym <= 0xFFEE)      // Shift_L .. Hyper_R, Caps Lock among them
         || (keysym >= 0xFE01 && keysym <= 0xFE13)   // the ISO level and group shifts
         || keysym == 0xFF7E || keysym == 0xFF7F;    // Mode_switch, Num_Lock
}

// The TIS-620 byte of a Thai keysym (a Thai X layout sends them), 0 for any other keysym.
int thaiByteOf(unsigned keysym) {
  if (keysym >= kLegacyThaiBase + 0xA1 && keysym <= kLegacyThaiBase + 0xFB) {
    return static_cast<int>(keysym - kLegacyThaiBase);
  }
  if (keysym >= kUnicodeKeysym + 0x0E01 && keysym <= kUnicodeKeysym + 0x0E5B) {
    return static_cast<int>(keysym - kUnicodeKeysym - 0x0E00 + 0xA0);
  }
  return 0;
}

int virtualKeyOfKeysym(unsigned keysym) {
  if (keysym >= 'a' && keysym <= 'z') return static_cast<int>(keysym - 0x20);
  if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9') || keysym == ' ') {
    return static_cast<int>(keysym);
  }
  if (keysym == kGrave) return vk::Oem3;
  if (keysym >= kF1 && keysym <= kF24) return vk::F1 + static_cast<int>(keysym - kF1);
  switch (keysym) {
    case kBackSpace: return vk::Back;
    case 0xFF09: return vk::Tab;
    case 0xFF0D: return vk::Return;
    case 0xFF1B: return vk::Escape;
    case 0xFF50: return vk::Home;
    case 0xFF51: return vk::Left;
    case 0xFF52: return vk::Up;
    case 0xFF53: return vk::Right;
    case 0xFF54: return vk::Down;
    case 0xFF55: return vk::Prior;
    case 0xFF56: return vk::Next;
    case 0xFF57: return vk::End;
    case 0xFF63: return vk::Insert;
    case 0xFFFF: return vk::Delete;
    default: return 0;
  }
}

}  // namespace

ImeKey imeKeyOf(unsigned keysym, unsigned state) {
  ImeKey key;
  key.release = (state & keystate::Release) != 0;
  key.shiftMask = ((state & keystate::Shift) ? platform::shiftmask::Shift : 0) |
                  ((state & keystate::Control) ? platform::shiftmask::Ctrl : 0) |
                  ((state & keystate::Alt) ? platform::shiftmask::Alt : 0);
  key.desktopModifier =
      (state & (keystate::Mod4 | keystate::Super | keystate::Hyper | keystate::Meta)) != 0;
  key.virtualKey = virtualKeyOfKeysym(keysym);
  if (isModifierKeysym(keysym)) {
    key.kind = ImeKey::Kind::Modifier;
  } else if (keysym >= 0x20 && keysym <= 0x7E) {
    key.kind = ImeKey::Kind::Character;
    key.charCode = static_cast<int>(keysym);
  } else if (const int thai = thaiByteOf(keysym)) {
    key.kind = ImeKey::Kind::Character;
    key.charCode = thai;
  } else if (keysym == kBackSpace) {
    key.kind = ImeKey::Kind::BackSpace;
  }
  return key;
}

}  // namespace koraven::ime
