// The keys of the on-screen keyboard one by one: place, picture legends, accessible names.
#include "input/keyboard_keys.h"

#include "charset/byte_class.h"
#include "input/on_screen_keys.h"
#include "typing/thai_key_table.h"

namespace koraven::input {
namespace {

constexpr unsigned char NecZeroShifted = 0xF7;  // ๗: the engine's answer to Shift+0 on that board

bool isSpecial(char code) { return code == BackspaceCell || code == TabCell || code == EnterCell; }

// The UTF-8 form of one code point below U+10000.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The character the Thai key table gives the key's code, as the editor would type it.
std::string thaiCharacter(int type, char code, bool shifted) {
  const auto c = static_cast<unsigned char>(code);
  auto b = static_cast<unsigned char>(typing::keyTableFor(type)[c - 0x20]);
  if (type == 2 && shifted && code == '0') b = NecZeroShifted;
  if (b < 0xA1) return std::string(1, static_cast<char>(b));
  const std::string thai = utf8(static_cast<char32_t>(0x0E00 + b - 0xA0));
  // A mark alone stands on the dotted circle that stands for its base character.
  return charset::isCombining(b, charset::FontMode::Thai) ? utf8(0x25CC) + thai : thai;
}

// The legend of a key that has no character of its own, by where it sits.
std::string specialLegend(int type, const KeyboardKey& key, char code) {
  switch (code) {
    case BackspaceCell: return "BS";
    case TabCell: return "Tab";
    case EnterCell: return "Enter";
    default: break;
  }
  if (key.row == 0 && key.firstColumn == 1) return type == 2 ? "ESC" : "半/全";
  if (key.row == 2 && key.firstColumn == 1) return "Caps";
  if (key.row == 3) return "Shift";
  return {};
}

std::string faceName(int type, char code, bool shifted) {
  switch (code) {
    case BackspaceCell: return "Backspace";
    case TabCell: return "Tab";
    case EnterCell: return "Enter";
    default: break;
  }
  return thaiCharacter(type, code, shifted) + " " + std::string(1, code);
}

}  // namespace

std::vector<KeyboardKey> keyboardKeys(int keyboardType) {
  std::vector<KeyboardKey> keys;
  for (int row = 0; row < KeyboardRows; ++row) {
    const std::string_view plain = keyRow(keyboardType, row, false), shift = keyRow(keyboardType, row, true);
    for (int first = 1; first <= KeyCells;) {
      int last = first;
      while (last < KeyCells && plain[last] == plain[first - 1] && shift[last] == shift[first - 1]) ++last;
      keys.push_back({row, first, last, plain[first - 1], shift[first - 1]});
      first = last + 1;
    }
  }
  return keys;
}

KeyRect keyRect(const KeyboardKey& key) {
  const KeyBand band = KeyBands[key.row];
  return {RowStart[key.row] + (key.firstColumn - 1) * KeyPitch, band.top,
          RowStart[key.row] + key.lastColumn * KeyPitch - 2, band.bottom};
}

bool typesSomething(const KeyboardKey& key) { return key.plain != NoKeyCell || key.shifted != NoKeyCell; }

std::string keyLegend(int keyboardType, const KeyboardKey& key, bool thai, bool shifted) {
  const char code = shifted ? key.shifted : key.plain;
  if (!typesSomething(key) || isSpecial(code)) return specialLegend(keyboardType, key, code);
  if (code == NoKeyCell) return {};  // a key that types only with Shift, or only without
  return thai ? thaiCharacter(keyboardType, code, shifted) : std::string(1, code);
}

std::string keyName(int keyboardType, const KeyboardKey& key) {
  if (key.plain != NoKeyCell) return faceName(keyboardType, key.plain, false);
  if (key.shifted != NoKeyCell) return "Shift: " + faceName(keyboardType, key.shifted, true);
  return {};
}

std::string keyShiftedName(int keyboardType, const KeyboardKey& key) {
  if (key.plain == NoKeyCell || key.shifted == NoKeyCell) return {};
  // The NEC board's 0 is 0 with Shift too, but the engine makes another Thai digit of it.
  const std::string shifted = faceName(keyboardType, key.shifted, true);
  return shifted == faceName(keyboardType, key.plain, false) ? std::string() : "Shift: " + shifted;
}

}  // namespace koraven::input
