// The on-screen keyboard's key table and geometry: which key a click meets and what it sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace koraven::input {

inline constexpr int KeyboardRows = 4;
inline constexpr int KeyCells = 15;  // cells per row; wide keys take several
inline constexpr int KeyPitch = 23;  // pixels from one key column to the next
// One keyboard picture; the bitmap holds four: Latin left, Thai right, unshifted on top.
inline constexpr int QuarterWidth = 345, QuarterHeight = 100;
// The window's client area, which shows one quarter.
inline constexpr int KeyboardClientWidth = 346, KeyboardClientHeight = 101;

// Cell codes that stand for keys without a character of their own.
inline constexpr char BackspaceCell = '\x08', TabCell = '\x09', EnterCell = '\x0d', NoKeyCell = ' ';

struct KeyBand {
  int top, bottom;  // pixels of the client area, both inside the band
};
inline constexpr KeyBand KeyBands[KeyboardRows] = {{2, 23}, {27, 48}, {52, 73}, {77, 98}};
// The x of the first key column of each row.
inline constexpr int RowStart[KeyboardRows] = {1, 12, 17, 28};

// The 15 cells of a row (0 top .. 3) of keyboard type 0 (101), 1 (106) or 2 (NEC); any other
// type gives the 101 rows.
std::string_view keyRow(int keyboardType, int row, bool shifted);

// "101", "106" or "NEC": the picture is this + "KBD.BMP" in the program's directory.
std::string_view keyboardFilePrefix(int keyboardType);

// The row whose band holds y, if any.
std::optional<int> keyRowAt(int y);
// The 1-based column of x in a row, pulled into 1 .. 15.
int keyColumnAt(int row, int x);

// The code of the key a click at (x, y) of the client area meets, or nothing (outside the
// bands, or a cell that sends nothing).
std::optional<char> keyAt(int keyboardType, int x, int y, bool shifted);

// The keystroke notation that types the key: Backspace, Tab, Enter, the notation's own
// characters in braces. withShift sends Shift with a character, for a key that gives the
// same character with and without Shift (the engine then tells the shifted key by Shift).
std::string keystrokeFor(char code, bool withShift = false);

// Whether the shifted cell of a column holds the same character as the unshifted one.
bool sameWithShift(int keyboardType, int row, int column);

// Where the picture stands in the client area for a mode: the quarter shown.
struct PictureOffset {
  int left = 0, top = 0;
  bool operator==(const PictureOffset&) const = default;
};
PictureOffset pictureOffsetFor(bool thai, bool shifted);

}  // namespace koraven::input
