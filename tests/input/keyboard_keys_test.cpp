// The on-screen keyboard's keys one by one: every cell in one key, where each stands, the
// legends its picture writes and the names it is offered by.
#include "input/keyboard_keys.h"

#include <gtest/gtest.h>

#include "input/on_screen_keys.h"

namespace koraven::input {
namespace {

TEST(KeyboardKeys, EveryCellBelongsToOneKeyOfItsRow) {
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    int row = 0, next = 1;
    for (const KeyboardKey& key : keyboardKeys(type)) {
      if (key.row != row) {
        EXPECT_EQ(next, KeyCells + 1) << "row " << row << " ends early";
        row = key.row;
        next = 1;
      }
      EXPECT_EQ(key.firstColumn, next);
      EXPECT_GE(key.lastColumn, key.firstColumn);
      for (int column = key.firstColumn; column <= key.lastColumn; ++column) {
        const auto i = static_cast<std::size_t>(column - 1);
        EXPECT_EQ(keyRow(type, row, false)[i], key.plain) << "row " << row << " column " << column;
        EXPECT_EQ(keyRow(type, row, true)[i], key.shifted) << "row " << row << " column " << column;
      }
      next = key.lastColumn + 1;
    }
    EXPECT_EQ(row, KeyboardRows - 1);
    EXPECT_EQ(next, KeyCells + 1);
  }
}

const KeyboardKey& keyAtCell(const std::vector<KeyboardKey>& keys, int row, int column) {
  for (const KeyboardKey& key : keys)
    if (key.row == row && key.firstColumn <= column && column <= key.lastColumn) return key;
  throw std::logic_error("no key there");
}

TEST(KeyboardKeys, AKeyStandsInItsBandAndColumnsAndTakesItsOwnClicks) {
  const auto keys = keyboardKeys(0);
  const KeyRect d = keyRect(keyAtCell(keys, 2, 4));
  EXPECT_EQ(d.left, 17 + 3 * 23);
  EXPECT_EQ(d.right, 17 + 4 * 23 - 2);
  EXPECT_EQ(d.top, 52);
  EXPECT_EQ(d.bottom, 73);
  const KeyRect enter = keyRect(keyAtCell(keys, 2, 14));
  EXPECT_EQ(enter.left, 17 + 12 * 23);
  EXPECT_EQ(enter.right, 17 + 15 * 23 - 2);
  // Every point of every key's face is a click on that key.
  for (int type = 0; type < 3; ++type) {
    for (const KeyboardKey& key : keyboardKeys(type)) {
      const KeyRect r = keyRect(key);
      for (int y : {r.top, r.bottom})
        for (int x : {r.left, r.right}) {
          SCOPED_TRACE(::testing::Message() << "type " << type << " row " << key.row << " column " << key.firstColumn);
          EXPECT_EQ(keyAt(type, x, y, false).value_or(' '), key.plain);
          EXPECT_EQ(keyAt(type, x, y, true).value_or(' '), key.shifted);
        }
    }
  }
}

struct NameCase {
  int type, row, column;
  const char* name;
  const char* shiftedName;
};

TEST(KeyboardKeys, NamedByTheThaiAndLatinCharacterOrTheirKey) {
  const NameCase cases[] = {
      {0, 2, 4, "ก d", "Shift: ฏ D"},
      {0, 2, 8, "◌่ j", "Shift: ◌๋ J"},      // marks on the dotted circle, as pictured
      {0, 0, 15, "Backspace", ""},          // the right part of Backspace
      {0, 1, 1, "Tab", ""},
      {0, 2, 13, "Enter", ""},
      {0, 2, 1, "", ""},                    // Caps Lock types nothing
      {0, 3, 15, "", ""},                   // nor does Shift
      {2, 0, 11, "จ 0", "Shift: ๗ 0"},      // the NEC 0 gives a Thai digit with Shift
      {1, 0, 13, "ช ^", ""},                // a key that types only without Shift
      {1, 0, 14, "\\ \\", "Shift: ๙ |"},     // the Thai table leaves the backslash as it is
      {2, 3, 12, "Shift: ◌๎ _", ""},        // and one that types only with it
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " row " << c.row << " column " << c.column);
    const std::vector<KeyboardKey> keys = keyboardKeys(c.type);
    const KeyboardKey& key = keyAtCell(keys, c.row, c.column);
    EXPECT_EQ(keyName(c.type, key), c.name);
    EXPECT_EQ(keyShiftedName(c.type, key), c.shiftedName);
    EXPECT_EQ(typesSomething(key), *c.name != '\0');
  }
}

struct LegendCase {
  int type, row, column;
  bool thai, shifted;
  const char* legend;
};

TEST(KeyboardKeys, LegendsAsThePictureWritesThem) {
  const LegendCase cases[] = {
      {0, 2, 4, false, false, "d"}, {0, 2, 4, false, true, "D"}, {0, 2, 4, true, false, "ก"},
      {0, 2, 4, true, true, "ฏ"},   {0, 0, 14, true, false, "BS"}, {0, 2, 1, false, false, "Caps"},
      {0, 3, 1, true, true, "Shift"}, {0, 0, 1, false, false, "`"}, {1, 0, 1, false, false, "半/全"},
      {2, 0, 1, false, false, "ESC"}, {1, 0, 13, false, true, ""},  // types only without Shift
  };
  for (const LegendCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " row " << c.row << " column " << c.column
                                      << (c.thai ? " Thai" : " Latin") << (c.shifted ? " shifted" : ""));
    EXPECT_EQ(keyLegend(c.type, keyAtCell(keyboardKeys(c.type), c.row, c.column), c.thai, c.shifted), c.legend);
  }
}

}  // namespace
}  // namespace koraven::input
