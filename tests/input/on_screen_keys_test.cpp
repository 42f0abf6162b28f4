// The on-screen keyboard's key rows, click columns and bands, keystrokes and picture quarters.
#include "input/on_screen_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/send_keys.h"

namespace koraven::input {
namespace {

// The key rows written as the keyboards' key caps read: one token per cell, BS TAB CR for the
// Backspace, Tab and Enter keys, · for a cell that sends nothing.
struct RowCase {
  int type, row;
  const char* unshifted;
  const char* shifted;
};
constexpr RowCase kRows[] = {
    {0, 0, "` 1 2 3 4 5 6 7 8 9 0 - = BS BS", "~ ! @ # $ % ^ & * ( ) _ + BS BS"},
    {0, 1, "TAB q w e r t y u i o p [ ] \\ \\", "TAB Q W E R T Y U I O P { } | |"},
    {0, 2, "· a s d f g h j k l ; ' CR CR CR", "· A S D F G H J K L : \" CR CR CR"},
    {0, 3, "· z x c v b n m , . / · · · ·", "· Z X C V B N M < > ? · · · ·"},
    {1, 0, "· 1 2 3 4 5 6 7 8 9 0 - ^ \\ BS", "· ! \" # $ % & ' ( ) ~ = · | BS"},
    {1, 1, "TAB q w e r t y u i o p @ [ CR CR", "TAB Q W E R T Y U I O P ` { CR CR"},
    {1, 2, "· a s d f g h j k l ; : ] CR CR", "· A S D F G H J K L + * } CR CR"},
    {1, 3, "· z x c v b n m , . / \\ · · ·", "· Z X C V B N M < > ? _ · · ·"},
    {2, 0, "· 1 2 3 4 5 6 7 8 9 0 - ^ \\ BS", "· ! \" # $ % & ' ( ) 0 = · | BS"},
    {2, 1, "TAB q w e r t y u i o p @ [ CR CR", "TAB Q W E R T Y U I O P ` { CR CR"},
    {2, 2, "· a s d f g h j k l ; : ] CR CR", "· A S D F G H J K L + * } CR CR"},
    {2, 3, "· z x c v b n m , . / · · · ·", "· Z X C V B N M < > ? _ · · ·"},
};

// Each token as the code its cell holds (space: sends nothing).
std::vector<char> cellsOf(const char* tokens) {
  std::vector<char> cells;
  std::istringstream in(tokens);
  for (std::string t; in >> t;)
    cells.push_back(t == "BS" ? '\x08' : t == "TAB" ? '\x09' : t == "CR" ? '\x0d' : t == "·" ? ' ' : t[0]);
  return cells;
}

int middleOf(int row) { return (KeyBands[row].top + KeyBands[row].bottom) / 2; }

// A click at the left edge, the middle and the right edge of every cell of every row, shifted
// and not, meets the cell's key or nothing.
TEST(OnScreenKeys, EveryCellOfEveryKeyboardTypesItsKey) {
  for (const RowCase& c : kRows) {
    for (bool shifted : {false, true}) {
      const std::vector<char> cells = cellsOf(shifted ? c.shifted : c.unshifted);
      ASSERT_EQ(cells.size(), 15u) << c.type << " " << c.row;
      EXPECT_EQ(keyRow(c.type, c.row, shifted), std::string(cells.begin(), cells.end()));
      for (int column = 1; column <= 15; ++column) {
        const int left = RowStart[c.row] + (column - 1) * KeyPitch;
        for (int x : {left, left + 11, left + KeyPitch - 1}) {
          for (int y : {KeyBands[c.row].top, middleOf(c.row), KeyBands[c.row].bottom}) {
            SCOPED_TRACE(::testing::Message() << "type " << c.type << " row " << c.row << " column " << column
                                            << (shifted ? " shifted" : "") << " at " << x << "," << y);
            const char want = cells[static_cast<std::size_t>(column - 1)];
            const std::optional<char> got = keyAt(c.type, x, y, shifted);
            if (want == ' ') {
              EXPECT_FALSE(got.has_value());
            } else {
              ASSERT_TRUE(got.has_value());
              EXPECT_EQ(*got, want);
            }
          }
        }
      }
    }
  }
}

TEST(OnScreenKeys, ClicksOutsideTheKeyBandsMeetNothing) {
  for (int y : {0, 1, 24, 25, 26, 49, 50, 51, 74, 75, 76, 99, 100, -5})
    for (int x : {1, 100, 340}) EXPECT_FALSE(keyAt(0, x, y, false).has_value()) << x << "," << y;
  for (int row = 0; row < KeyboardRows; ++row) {
    EXPECT_EQ(keyRowAt(KeyBands[row].top), row);
    EXPECT_EQ(keyRowAt(KeyBands[row].bottom), row);
  }
}

TEST(OnScreenKeys, ColumnsArePulledIntoTheRow) {
  struct {
    int row, x, column;
  } cases[] = {
      {1, 0, 1},    {1, 11, 1},   {1, 12, 1},   {1, 34, 1},  {1, 35, 2},  {0, 0, 1},
      {0, 344, 15}, {1, 345, 15}, {3, 345, 14}, {3, 326, 13}, {3, 327, 14}, {2, 2000, 15},
  };
  for (auto c : cases) EXPECT_EQ(keyColumnAt(c.row, c.x), c.column) << c.row << "," << c.x;
  // Left of the first column of row 1 is the Tab key; beyond the last, its last cell.
  EXPECT_EQ(keyAt(0, 3, middleOf(1), false), '\x09');
  EXPECT_EQ(keyAt(0, 345, middleOf(0), false), '\x08');
  EXPECT_EQ(keyAt(1, 345, middleOf(1), true), '\x0d');
}

TEST(OnScreenKeys, KeystrokesTypeTheKeyThroughTheNotation) {
  struct {
    char code;
    bool withShift;
    const char* keys;
  } cases[] = {
      {'\x08', false, "{BS}"}, {'\x09', false, "{TAB}"}, {'\x0d', false, "~"}, {'+', false, "{+}"},
      {'^', false, "{^}"},     {'%', false, "{%}"},      {'~', false, "{~}"}, {'[', false, "{[}"},
      {']', false, "{]}"},     {'{', false, "{{}"},      {'}', false, "{}}"}, {'(', false, "{(}"},
      {')', false, "{)}"},     {'d', false, "d"},        {'D', false, "D"},   {'"', false, "\""},
      {'\\', false, "\\"},     {'`', false, "`"},        {'0', true, "+0"},   {'(', true, "+{(}"},
  };
  for (auto c : cases) EXPECT_EQ(keystrokeFor(c.code, c.withShift), c.keys) << c.code;
  // Every character key of every keyboard arrives as that one character.
  for (const RowCase& r : kRows) {
    for (bool shifted : {false, true}) {
      for (char code : keyRow(r.type, r.row, shifted)) {
        if (code == ' ' || code == '\x08' || code == '\x09' || code == '\x0d') continue;
        const auto strokes = platform::parseKeyNotation(keystrokeFor(code));
        ASSERT_EQ(strokes.size(), 1u) << code;
        EXPECT_EQ(strokes[0], (platform::KeyStroke{.character = static_cast<unsigned char>(code)})) << code;
      }
    }
  }
}

// Only the NEC board's 0 key gives one character with and without Shift.
TEST(OnScreenKeys, OnlyTheNecZeroKeyIsTheSameWithShift) {
  for (int type = 0; type < 3; ++type)
    for (int row = 0; row < KeyboardRows; ++row)
      for (int column = 1; column <= KeyCells; ++column) {
        const char code = keyRow(type, row, false)[static_cast<std::size_t>(column - 1)];
        if (code == ' ' || code == '\x08' || code == '\x09' || code == '\x0d') continue;
        EXPECT_EQ(sameWithShift(type, row, column), type == 2 && row == 0 && column == 11)
            << type << " " << row << " " << column;
      }
}

TEST(OnScreenKeys, EachModeShowsItsQuarter) {
  EXPECT_EQ(pictureOffsetFor(false, false), (PictureOffset{0, 0}));
  EXPECT_EQ(pictureOffsetFor(true, false), (PictureOffset{-345, 0}));
  EXPECT_EQ(pictureOffsetFor(false, true), (PictureOffset{0, -100}));
  EXPECT_EQ(pictureOffsetFor(true, true), (PictureOffset{-345, -100}));
}

TEST(OnScreenKeys, PictureFilesAreNamedByKeyboardType) {
  EXPECT_EQ(keyboardFilePrefix(0), "101");
  EXPECT_EQ(keyboardFilePrefix(1), "106");
  EXPECT_EQ(keyboardFilePrefix(2), "NEC");
}

}  // namespace
}  // namespace koraven::input
