// The on-screen keyboard's key table and geometry: which key a click meets and what it sends.
#include "input/on_screen_keys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace koraven::input {
namespace {

// [type][row][shifted]: every string is 15 cells; \x08 Backspace, \t Tab, \r Enter, space
// a key that sends nothing (Caps Lock, Shift, the Japanese mode key) or a gap.
using Rows = std::array<std::array<std::string_view, 2>, KeyboardRows>;
constexpr std::array<Rows, 3> kKeyRows = {{
    {{  // DOS/V 101
        {"`1234567890-=\x08\x08", "~!@#$%^&*()_+\x08\x08"},
        {"\tqwertyuiop[]\\\\", "\tQWERTYUIOP{}||"},
        {" asdfghjkl;'\r\r\r", " ASDFGHJKL:\"\r\r\r"},
        {" zxcvbnm,./    ", " ZXCVBNM<>?    "},
    }},
    {{  // DOS/V 106
        {" 1234567890-^\\\x08", " !\"#$%&'()~= |\x08"},
        {"\tqwertyuiop@[\r\r", "\tQWERTYUIOP`{\r\r"},
        {" asdfghjkl;:]\r\r", " ASDFGHJKL+*}\r\r"},
        {" zxcvbnm,./\\   ", " ZXCVBNM<>?_   "},
    }},
    {{  // NEC PC-9801: the 106 rows but for the number row and the last key of the bottom row
        {" 1234567890-^\\\x08", " !\"#$%&'()0= |\x08"},
        {"\tqwertyuiop@[\r\r", "\tQWERTYUIOP`{\r\r"},
        {" asdfghjkl;:]\r\r", " ASDFGHJKL+*}\r\r"},
        {" zxcvbnm,./    ", " ZXCVBNM<>?_   "},
    }},
}};

constexpr std::array<std::string_view, 3> kPrefixes = {"101", "106", "NEC"};

std::size_t typeIndex(int keyboardType) {
  return keyboardType >= 0 && keyboardType < 3 ? static_cast<std::size_t>(keyboardType) : 0;
}

// The notation gives these a meaning of their own; in braces they are typed as themselves.
constexpr std::string_view kNotationChars = "+^%~[]{}()";

}  // namespace

std::string_view keyRow(int keyboardType, int row, bool shifted) {
  return kKeyRows[typeIndex(keyboardType)][static_cast<std::size_t>(row)][shifted ? 1 : 0];
}

std::string_view keyboardFilePrefix(int keyboardType) { return kPrefixes[typeIndex(keyboardType)]; }

std::optional<int> keyRowAt(int y) {
  for (int row = 0; row < KeyboardRows; ++row)
    if (y >= KeyBands[row].top && y <= KeyBands[row].bottom) return row;
  return std::nullopt;
}

int keyColumnAt(int row, int x) {
  // Left of the first column counts as the first, beyond the last as the last.
  const int column = static_cast<int>(std::floor(static_cast<double>(x - RowStart[row]) / KeyPitch)) + 1;
  return std::clamp(column, 1, KeyCells);
}

std::optional<char> keyAt(int keyboardType, int x, int y, bool shifted) {
  const std::optional<int> row = keyRowAt(y);
  if (!row) return std::nullopt;
  const char code = keyRow(keyboardType, *row, shifted)[static_cast<std::size_t>(keyColumnAt(*row, x) - 1)];
  if (code == NoKeyCell) return std::nullopt;
  return code;
}

bool sameWithShift(int keyboardType, int row, int column) {
  const auto i = static_cast<std::size_t>(column - 1);
  return keyRow(keyboardType, row, false)[i] == keyRow(keyboardType, row, true)[i];
}

std::string keystrokeFor(char code, bool withShift) {
  switch (code) {
    case BackspaceCell: return "{BS}";
    case TabCell: return "{TAB}";
    case EnterCell: return "~";
    default: break;
  }
  std::string keys = withShift ? "+" : "";
  if (kNotationChars.find(code) != std::string_view::npos) return keys + "{" + code + "}";
  return keys + code;
}

PictureOffset pictureOffsetFor(bool thai, bool shifted) {
  return {thai ? -QuarterWidth : 0, shifted ? -QuarterHeight : 0};
}

}  // namespace koraven::input
