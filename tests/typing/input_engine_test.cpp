// The input engine on an in-memory box: sequence rules, positional forms, cells, toggle key.
#include "typing/input_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "charset/byte_class.h"
#include "engine_rig.h"
#include "typing/single_line_keys.h"
#include "typing/thai_sequence.h"

namespace koraven::typing {
namespace {

using charset::charClass;
using testing::bytes;
using testing::EngineRig;
using testing::expectTyped;
using testing::hex;
using testing::TypingCase;
using enum testing::Option;
namespace vk = platform::vk;
namespace sm = platform::shiftmask;

TEST(InputEngine, SequenceCheckOverTheClassTable) {
  struct Row {
    unsigned char previous, typed;
    bool refused;
  };
  constexpr std::array<Row, 52> kRows = {{
      {0xA1, 0xD4, false}, {0xA1, 0xE8, false}, {0xA1, 0xD3, false}, {0x80, 0xD8, false},  // consonant
      {0xD0, 0xE8, true},  {0xD0, 0xD4, true},  {0xD0, 0xD3, true},  {0xD2, 0xD0, false},  // following vowel
      {0xD0, 0xA1, false},
      {0xE8, 0xE8, true},  {0xE8, 0xD8, true},  {0xE8, 0xA1, false}, {0x8B, 0x81, true},   // tone mark
      {0xD4, 0xD4, true},  {0xD4, 0xD0, true},  {0xD4, 0xD1, true},  {0xD4, 0xE8, false},  // upper vowel
      {0xED, 0xE8, true},  {0xEE, 0xE8, true},  {0x81, 0x9B, false}, {0xD4, 0xA1, false},
      {0xD8, 0xE8, false}, {0xD8, 0xD4, true},  {0xFC, 0x8B, false}, {0xD8, 0xD2, true},   // lower vowel
      {0xD1, 0xA1, false}, {0xD1, 0xE8, false}, {0xD1, 0x20, false}, {0xD1, 0xD0, false},  // MAI HAN-AKAT
      {0xD1, 0xD4, true},  {0xD1, 0x61, true},  {0xD1, 0xD2, true},  {0xD1, 0xE0, true},
      {0x98, 0xD4, true},
      {0xE0, 0xE8, true},  {0xE0, 0xC4, true},  {0xE0, 0xCF, true},  {0xE0, 0xD2, true},   // leading vowel
      {0xE0, 0xA1, false}, {0xE0, 0xE0, false},
      {0xC4, 0xD4, true},  {0xC4, 0xCF, true},  {0xC4, 0xD2, true},  {0xC4, 0xC4, false},  // ฤ ฦ ๅ
      {0xCF, 0xD4, true},  {0xCF, 0xD2, true},  {0xCF, 0xCF, false},                       // ฯ ๆ
      {0x20, 0xD4, false}, {0x61, 0xD4, true},  {0x0A, 0xE8, true},  {0xF1, 0xD8, true},   // the rest
      {0x20, 0xD2, false},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(hex(std::string{static_cast<char>(r.previous), static_cast<char>(r.typed)}));
    EXPECT_EQ(isInvalidSequence(r.typed, r.previous), r.refused);
  }
}

// Every pair of codes against the refusal rule of the class of the previous character.
TEST(InputEngine, SequenceCheckForEveryPairOfCodes) {
  const auto refused = [](int c, int p) {
    const int pc = charClass(static_cast<unsigned char>(p));
    const int cc = charClass(static_cast<unsigned char>(c));
    const bool mark = cc == 4 || cc == 5 || cc == 6 || cc == 8;
    switch (pc) {
      case 2: return false;
      case 3: return mark || c == 0xD3;
      case 8: return mark;
      case 4:
      case 5: return (cc >= 3 && cc <= 6) || (cc == 8 && (p == 0xED || p == 0xEE));
      case 6: return cc != 2 && cc != 8 && c != 0x20 && c != 0xD0;
      case 7: return mark || cc == 9 || cc == 10 || cc == 3;
      case 9: return mark || cc == 10 || cc == 3;
      case 10: return mark || cc == 3;
      default: return mark && p != 0x20;  // control, ASCII, other
    }
  };
  for (int p = 0; p <= 0xFF; ++p) {
    for (int c = 0; c <= 0xFF; ++c) {
      ASSERT_EQ(isInvalidSequence(static_cast<unsigned char>(c), static_cast<unsigned char>(p)),
                refused(c, p))
          << "previous " << p << " typed " << c;
    }
  }
}

// The engine's rule edge cases. What real typing proves (the conversion examples, the
// toggle key, cells under the arrow keys, NEC, Far-East, the common sequence rules) is in
// typing_widget_test.cpp, typed into the real box.
constexpr TypingCase kTyping[] = {
    {"consonant and upper vowel", 0, 0, "", 0, 0, "d b", "A1 D4", 2, 0, 0},
    {"a mark at the start is accepted", 0, 0, "", 0, 0, "b", "D4", 1, 0, 0},
    {"a mark after a space is accepted", 0, 0, "", 0, 0, "SPACE b", "20 D4", 2, 0, 0},
    {"a mark after a line break beeps", 0, 0, "0D 0A", 2, 2, "b", "0D 0A", 2, 0, 1},
    {"a mark after Latin text beeps", 0, Latin, "", 0, 0, "a F10 b", "61", 1, 0, 1},
    {"consonant after a leading vowel", 0, 0, "", 0, 0, "g d", "E0 A1", 2, 0, 0},
    {"tone mark after a leading vowel beeps", 0, 0, "", 0, 0, "g j", "E0", 1, 0, 1},
    {"upper vowel after MAI HAN-AKAT beeps", 0, 0, "", 0, 0, "d y b", "A1 D1", 2, 0, 1},
    {"tone mark after MAI HAN-AKAT", 0, 0, "", 0, 0, "d y j", "A1 D1 E8", 3, 0, 0},
    {"space after MAI HAN-AKAT", 0, 0, "", 0, 0, "d y SPACE", "A1 D1 20", 3, 0, 0},
    {"SARA A after MAI HAN-AKAT", 0, 0, "", 0, 0, "d y t", "A1 D1 D0", 3, 0, 0},
    {"Delete of SARA AM lowers the tone", 0, 0, "A1 E8 D3", 2, 2, "DEL", "A1 8B", 2, 0, 0},
    {"Backspace of SARA AM after a tall consonant gives the low left form", 0, 0, "", 0, 0,
     "x h e BS", "BB 87", 2, 0, 0},
    {"YO YING loses its tail", 0, 0, "", 0, 0, "P 6 BS P 6", "AD 90 D8", 3, 0, 0},
    {"lowered vowel under DO CHADA", 0, 0, "", 0, 0, "E 6", "AE FC", 2, 0, 0},
    {"a form still needed is kept", 0, 0, "80 41 D8", 2, 2, "BS", "80 D8", 1, 0, 0},
    {"typing over a selection after YO YING", 0, 0, "AD 61 62", 1, 3, "6", "90 D8", 2, 0, 0},
    {"a tone above a vowel stays high after a Backspace", 0, 0, "A1 D4 E8 A1", 4, 4, "BS",
     "A1 D4 E8", 3, 0, 0},
    {"a tone at the start of the text stays as it is", 0, 0, "E8 A1", 2, 2, "BS", "E8", 1, 0, 0},
    {"a high tone still before SARA AM stays high", 0, 0, "A1 E8 A1 D3", 3, 3, "BS",
     "A1 E8 D3", 2, 0, 0},
    {"Delete of SARA AM after a tall consonant", 0, 0, "BB 9C D3", 2, 2, "DEL", "BB 87", 2, 0, 0},
    {"Delete of the lower vowel gives THO THAN back", 0, 0, "80 D8 A1", 1, 1, "DEL", "B0 A1", 1,
     0, 0},
    {"a short YO YING still before its lower vowel is kept", 0, 0, "90 41 D8", 2, 2, "BS",
     "90 D8", 1, 0, 0},
    {"TIS-620 set: nothing repaired", 0, Tis, "", 0, 0, "d j e BS", "A1 E8", 2, 0, 0},
    {"toggle key back and forth", 0, 0, "", 0, 0, "d F10 d F10 d", "A1 64 A1", 3, 0, 0},
    {"Latin mode passes keys", 0, Latin | EndsLatin, "", 0, 0, "d b", "64 62", 2, 0, 0},
    // Characters from a Thai X layout or an input method arrive as TIS-620 bytes.
    {"Thai mode: Thai layout bytes are checked and take their forms", 0, 0, "", 0, 0, "#A1 #D4 #D4 #BB #D4",
     "A1 D4 BB 81", 4, 0, 1},
    {"Latin mode: Thai layout bytes stay as they come", 0, Latin | EndsLatin, "", 0, 0, "#A1 #D4 #D4 #BB #D4",
     "A1 D4 D4 BB D4", 5, 0, 0},
    {"Latin mode: a Thai layout tone mark is not raised", 0, Latin | EndsLatin, "A1 8B", 2, 2, "#D3",
     "A1 8B D3", 3, 0, 0},
    {"Left cell by cell", 0, 0, "A1 D4 E8 A1", 4, 4, "LEFT LEFT", "A1 D4 E8 A1", 0, 0, 0},
    {"Delete removes the cell", 0, 0, "A1 D4", 0, 0, "DEL", "", 0, 0, 0},
    {"Delete snaps a selection first", 0, 0, "A1 D4 A1 D4", 1, 3, "DEL", "A1 D4", 2, 0, 0},
    {"Right crosses the marks", 0, 0, "A1 D4", 0, 0, "RIGHT", "A1 D4", 2, 0, 0},
    {"Shift+Right twice", 0, 0, "A1 D4 E8 A1 D4", 0, 0, "+RIGHT +RIGHT", "A1 D4 E8 A1 D4", 0, 5, 0},
    {"Shift+Right shrinks by a cell", 0, 0, "A1 D4 A1 D4", 4, 0, "+RIGHT", "A1 D4 A1 D4", 2, 2, 0},
    {"Shift+Left shrinks by a cell", 0, 0, "A1 D4 A1 D4", 0, 4, "+LEFT", "A1 D4 A1 D4", 0, 2, 0},
    {"Up lands after the marks", 0, 0, "A1 D4 E8 A1 0D 0A A1 A1 A1", 7, 7, "UP",
     "A1 D4 E8 A1 0D 0A A1 A1 A1", 3, 0, 0},
    {"Home lands after a leading mark", 0, 0, "A1 0D 0A D4 A1", 5, 5, "HOME", "A1 0D 0A D4 A1", 4, 0, 0},
    {"Shift+Home is left alone", 0, 0, "A1 0D 0A D4 A1", 5, 5, "+HOME", "A1 0D 0A D4 A1", 3, 2, 0},
    {"Page Up lands after a leading mark", 0, 0, "D4 A1", 2, 2, "PGUP", "D4 A1", 1, 0, 0},
    {"End and Page Down", 0, 0, "A1 D4 0D 0A A1 D4", 0, 0, "END PGDN", "A1 D4 0D 0A A1 D4", 6, 0, 0},
    {"typing over a selection snaps it", 0, 0, "A1 D4 A1 D4", 1, 3, "d", "A1 D4 A1", 3, 0, 0},
    {"106: 0 gives JO JAN", 1, 0, "", 0, 0, "0 +0", "A8 A8", 2, 0, 0},
    {"Far-East: Thai bytes unchecked", 0, FarEast, "", 0, 0, "#D4 #D4", "D4 D4", 2, 0, 0},
    {"Far-East: Delete keeps to its byte", 0, FarEast, "88 D4 81 41", 0, 0, "DEL", "D4 81 41", 0, 0, 0},
    {"Far-East: Left keeps to its byte", 0, FarEast, "83 41 83 83", 4, 4, "LEFT", "83 41 83 83", 3, 0, 0},
    {"single-line box: beep inserts nothing", 0, SingleLine, "", 0, 0, "t j", "D0", 1, 0, 1},
};

TEST(InputEngine, TypingGivesTheBytesCaretAndBeeps) {
  for (const TypingCase& c : kTyping) {
    SCOPED_TRACE(c.what);
    EngineRig rig(c.keyboard);
    rig.settings.useThaiTrueType = (c.options & Tis) == 0;
    rig.farEastFont = (c.options & FarEast) != 0;
    if (c.options & Latin) rig.engine.toggleThaiMode();
    if (c.options & SingleLine) rig.box.afterKeyPress = &InputEngine::insertTranslatedKey;
    rig.box.setText(bytes(c.initial));
    rig.box.select(c.anchor, c.caret);

    rig.type(c.keys);

    expectTyped(rig, c);
  }
}

TEST(InputEngine, ToggleKeyNeedsItsExactModifiers) {
  struct Row {
    int toggleCode, toggleMask;
    int pressedCode, pressedMask;
    bool toggles;
  };
  constexpr std::array<Row, 7> kRows = {{
      {vk::F10, 0, vk::F10, 0, true},
      {vk::F10, 0, vk::F10, sm::Shift, false},
      {vk::F10, 0, vk::F12, 0, false},
      {'T', sm::Ctrl | sm::Alt, 'T', sm::Ctrl | sm::Alt, true},
      {'T', sm::Ctrl | sm::Alt, 'T', sm::Ctrl, false},
      {'T', sm::Ctrl | sm::Alt, 'T', sm::Ctrl | sm::Alt | sm::Shift, false},
      {vk::F12, sm::Shift, vk::F12, sm::Shift, true},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.toggleCode << "/" << r.toggleMask << " pressed "
                                      << r.pressedCode << "/" << r.pressedMask);
    EngineRig rig;
    rig.settings.toggleKeyCode = static_cast<int16_t>(r.toggleCode);
    rig.settings.toggleShiftMask = static_cast<int16_t>(r.toggleMask);
    int key = r.pressedCode, mask = r.pressedMask;
    rig.engine.keyDown(rig.box, key, mask);
    // A layout may still send a character for the combination: it must not arrive.
    int code = 't';
    rig.engine.keyPress(rig.box, code);
    rig.engine.keyUp(rig.box, r.pressedCode, r.pressedMask);
    EXPECT_EQ(rig.engine.thaiMode(), !r.toggles);
    if (r.toggles) {
      EXPECT_EQ(key, 0);
      EXPECT_EQ(mask, 0);
      EXPECT_EQ(code, 0);
      EXPECT_EQ(rig.modeChanges, std::vector<bool>{false});
      EXPECT_TRUE(rig.shiftStates.empty()) << "the toggle key's events reach no one else";
    } else {
      EXPECT_EQ(key, r.pressedCode);
      EXPECT_EQ(code, 0xD0) << "t is SARA A in Thai mode";
      EXPECT_TRUE(rig.modeChanges.empty());
      EXPECT_EQ(rig.shiftStates, (std::vector<int>{r.pressedMask, r.pressedMask}));
    }
  }
}

TEST(InputEngine, ACharacterWithoutKeyDownAfterTheToggleKeyArrives) {
  EngineRig rig;
  rig.type("F10");
  EXPECT_FALSE(rig.engine.thaiMode());
  // An input method commits a Thai character with no key-down of its own.
  int code = 0xA1;
  rig.engine.keyPress(rig.box, code);
  EXPECT_EQ(code, 0xA1);
  // While the toggle key is still down, its own key-press is swallowed.
  int key = vk::F10, mask = 0;
  rig.engine.keyDown(rig.box, key, mask);
  code = 'd';
  rig.engine.keyPress(rig.box, code);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(rig.engine.thaiMode());
}

TEST(InputEngine, RightSendsOneSyntheticKeyPerMarkAndIgnoresItsOwnMessages) {
  EngineRig rig;
  rig.box.setText(bytes("A1 D4 E8 A1"));
  rig.type("RIGHT");
  EXPECT_EQ(rig.box.caret(), 3);
  EXPECT_EQ(rig.box.keyMessages, 3) << "two Right key-downs and one key-up";
  rig.type("RIGHT");
  EXPECT_EQ(rig.box.caret(), 4);
  EXPECT_EQ(rig.box.keyMessages, 3) << "no marks, no messages";
}

// The synthetic arrow keys: one key-down per mark crossed, then one key-up; none when there
// is no mark to cross. They are shifted as the arrow's key-down was, also when Shift is let go
// of before the arrow itself.
TEST(InputEngine, ArrowKeysSendOneKeyDownPerMarkThenOneKeyUp) {
  struct Row {
    const char* text;
    int anchor, caret;
    const char* keys;
    int selStart, selLength, messages;
  };
  constexpr std::array<Row, 7> kRows = {{
      {"A1 D4 E8 A1", 0, 0, "RIGHT", 3, 0, 3},
      {"A1 D4 E8 A1", 3, 3, "RIGHT", 4, 0, 0},
      {"A1 D4 A1", 0, 0, "+RIGHT", 0, 2, 2},               // the selection grows
      {"A1 D4 E8 A1", 4, 0, "+RIGHT", 3, 1, 3},            // it shrinks from its start
      {"A1 A1 D4 E8", 4, 4, "+LEFT", 1, 3, 3},             // it grows backward
      {"A1 D4 E8 A1 D4 E8", 0, 6, "+LEFT", 0, 3, 3},       // it shrinks from its end
      {"A1 D4 E8", 3, 3, "LEFT", 0, 0, 0},                 // Left needs none: key-down did it
  }};
  for (const bool shiftLetGoFirst : {false, true}) for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.text << " " << r.anchor << "-" << r.caret << " "
                                      << r.keys << (shiftLetGoFirst ? ", Shift let go first" : ""));
    EngineRig rig;
    rig.box.shiftLetGoFirst = shiftLetGoFirst;
    rig.box.setText(bytes(r.text));
    rig.box.select(r.anchor, r.caret);
    rig.type(r.keys);
    EXPECT_EQ(rig.box.selStart(), r.selStart);
    EXPECT_EQ(rig.box.selLength(), r.selLength);
    EXPECT_EQ(rig.box.keyMessages, r.messages);
  }
}

// What key-down leaves for the box's own handling of the key.
TEST(InputEngine, KeyDownPreparesCaretAndSelectionForTheBox) {
  struct Row {
    const char* text;
    int anchor, caret;
    int key, mask;
    int selStart, selLength;
  };
  constexpr std::array<Row, 10> kRows = {{
      {"A1 D4 E8", 3, 3, vk::Left, 0, 1, 0},             // right after the base
      {"A1 D4 E8", 3, 3, vk::Left, sm::Shift, 3, 0},     // Shift+Left is left to key-up
      {"A1 D4 E8", 0, 0, vk::Left, 0, 0, 0},
      {"A1 A1", 2, 2, vk::Left, 0, 2, 0},
      {"D4 D4 A1", 2, 2, vk::Left, 0, 1, 0},             // marks at the start of the text
      {"A1 D4 E8 A1", 0, 0, vk::Delete, 0, 0, 3},        // the whole cell
      {"A1 D4 E8 A1", 1, 1, vk::Delete, 0, 1, 2},        // the rest of the cell
      {"A1 A1", 0, 0, vk::Delete, 0, 0, 0},              // one character: the box's own
      {"A1 D4", 2, 2, vk::Delete, 0, 2, 0},
      {"A1 D4 A1 D4", 1, 3, vk::Delete, 0, 2, 2},        // a selection is snapped
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.text << " " << r.anchor << "-" << r.caret << " key "
                                      << r.key << "/" << r.mask);
    EngineRig rig;
    rig.box.setText(bytes(r.text));
    rig.box.select(r.anchor, r.caret);
    int key = r.key, mask = r.mask;
    rig.engine.keyDown(rig.box, key, mask);
    EXPECT_EQ(key, r.key);
    EXPECT_EQ(rig.box.selStart(), r.selStart);
    EXPECT_EQ(rig.box.selLength(), r.selLength);
    EXPECT_EQ(hex(rig.box.bytes()), hex(bytes(r.text)));
  }
}

// The key-press alone: the code it leaves for the box and what it changed before the caret.
TEST(InputEngine, KeyPressLeavesTheCodeAndCorrectsThePreviousCharacter) {
  struct Row {
    const char* text;
    int anchor, caret;
    int key;
    int code;              // left for the box
    const char* expected;  // the text before the box inserts it
    int selStart, selLength;
  };
  constexpr std::array<Row, 6> kRows = {{
      {"AD", 1, 1, '6', 0xD8, "90", 1, 0},              // the previous character replaced
      {"A1 8B", 2, 2, 'e', 0xD3, "A1 E8", 2, 0},
      {"A1 87", 2, 2, 'e', 0xD3, "A1 9C", 2, 0},
      {"B0 61", 1, 2, '6', 0xD8, "80 61", 1, 1},        // the selection is kept for the code
      {"BB", 1, 1, 'b', 0x81, "BB", 1, 0},              // the typed character replaced
      {"A1", 1, 1, 'd', 0xA1, "A1", 1, 0},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.text << " " << static_cast<char>(r.key));
    EngineRig rig;
    rig.box.setText(bytes(r.text));
    rig.box.select(r.anchor, r.caret);
    int code = r.key;
    rig.engine.keyPress(rig.box, code);
    EXPECT_EQ(code, r.code);
    EXPECT_EQ(hex(rig.box.bytes()), hex(bytes(r.expected)));
    EXPECT_EQ(rig.box.selStart(), r.selStart);
    EXPECT_EQ(rig.box.selLength(), r.selLength);
  }
}

TEST(InputEngine, SnapSelectionMovesBothEndsForwardPastMarks) {
  struct Row {
    const char* text;
    int anchor, caret;
    int selStart, selLength;
  };
  constexpr std::array<Row, 8> kRows = {{
      {"A1 D4 E8 A1", 1, 1, 3, 0},
      {"A1 D4 E8 A1", 2, 2, 3, 0},
      {"A1 D4 A1 D4", 1, 3, 2, 2},
      {"A1 D4 A1 D4", 3, 1, 2, 2},
      {"A1 D4 E8", 1, 2, 3, 0},    // a selection of marks only ends up empty after them
      {"A1 A1", 0, 2, 0, 2},
      {"D4 D4", 0, 0, 2, 0},       // marks at the start of the text
      {"A1 D4", 2, 2, 2, 0},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.text << " " << r.anchor << "-" << r.caret);
    EngineRig rig;
    rig.box.setText(bytes(r.text));
    rig.box.select(r.anchor, r.caret);
    rig.engine.snapSelection(rig.box);
    EXPECT_EQ(rig.box.selStart(), r.selStart);
    EXPECT_EQ(rig.box.selLength(), r.selLength);
  }
}

// A mouse press in the edit area never leaves the caret or a selection end inside a cell; the
// find, replace, header and footer boxes keep the caret where the click put it.
TEST(InputEngine, MousePressSnapsOnlyInTheEditArea) {
  struct Row {
    const char* text;
    int anchor, click;
    bool extend;
    bool singleLine;
    int anchorAfter, caretAfter;
  };
  constexpr std::array<Row, 6> kRows = {{
      {"A1 D4 E8 A1", 1, 1, false, false, 3, 3},  // a click inside a cell goes past its marks
      {"A1 D4 E8 A1", 0, 0, false, false, 0, 0},  // before the base stays
      {"A1 D4 A1 D4", 1, 3, true, false, 2, 4},   // both ends forward
      {"A1 D4 A1 D4", 4, 1, true, false, 2, 4},   // also for a selection made backwards
      {"A1 D4 E8 A1", 1, 1, false, true, 1, 1},   // a single-line box: where the click put it
      {"A1 D4 A1 D4", 1, 3, true, true, 1, 3},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.text << " " << r.anchor << "-" << r.click
                                      << (r.singleLine ? " single-line" : " edit area"));
    EngineRig rig;
    SingleLineKeys keys(rig.engine);
    if (r.singleLine) rig.box.setKeyHandler(&keys);
    rig.box.setText(bytes(r.text));
    rig.box.select(r.anchor, r.anchor);
    rig.box.click(r.click, r.extend);
    EXPECT_EQ(rig.box.anchor(), r.anchorAfter);
    EXPECT_EQ(rig.box.caret(), r.caretAfter);
  }
}

TEST(InputEngine, SnapSelectionIsOffUnderAFarEastFont) {
  EngineRig rig;
  rig.farEastFont = true;
  rig.box.setText(bytes("88 D4 81 41"));
  rig.box.click(1);
  EXPECT_EQ(rig.box.selStart(), 1);
}

TEST(InputEngine, RedrawOptionRewritesTheCellAndRestoresTheCaret) {
  struct Row {
    bool redrawAlways;
    const char* initial;
    int caret;
    const char* keys;
    const char* expected;
    int caretAfter;
    int replacements;  // setSelText calls seen by the box
  };
  constexpr std::array<Row, 6> kRows = {{
      {false, "A1 A1", 1, "b", "A1 D4 A1", 2, 1},
      {true, "A1 A1", 1, "b", "A1 D4 A1", 2, 3},       // the mark, then the cell out and in
      {true, "", 0, "d", "A1", 1, 1},                 // no mark: no redraw
      {true, "", 0, "d j e", "A1 E8 D3", 3, 1 + 3 + 4},  // e also corrects the tone
      {true, "A1 D4 E8", 3, "BS", "A1 D4", 2, 3},     // Backspace after a mark
      {true, "D4", 1, "BS", "", 0, 1},                // nothing left before the caret
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(::testing::Message() << r.redrawAlways << " " << r.keys);
    EngineRig rig;
    rig.settings.redrawAlways = r.redrawAlways;
    rig.box.setText(bytes(r.initial));
    rig.box.select(r.caret, r.caret);
    rig.type(r.keys);
    EXPECT_EQ(hex(rig.box.bytes()), hex(bytes(r.expected)));
    EXPECT_EQ(rig.box.selStart(), r.caretAfter);
    EXPECT_EQ(rig.box.selLength(), 0);
    EXPECT_EQ(rig.box.replacements, r.replacements);
  }
}

TEST(InputEngine, InsertTranslatedKeyReplacesTheSelection) {
  struct Row {
    int code;
    bool placed;
    const char* expected;
  };
  constexpr std::array<Row, 5> kRows = {{
      {0xA1, true, "41 A1 43"}, {0x20, true, "41 20 43"}, {0x1F, false, "41 42 43"},
      {0, false, "41 42 43"},   {0x100, false, "41 42 43"},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.code);
    platform::fake::FakeTextBox box(bytes("41 42 43"));
    box.select(1, 2);
    int code = r.code;
    EXPECT_EQ(InputEngine::insertTranslatedKey(box, code), r.placed);
    EXPECT_EQ(hex(box.bytes()), hex(bytes(r.expected)));
    EXPECT_EQ(code, r.placed ? 0 : r.code);
  }
}

// Random keys over random Thai text: never a read outside the text (the fake box throws),
// the selection stays inside the text, and moving around never changes a byte.
TEST(InputEngine, RandomKeysNeverReadOutsideTheTextNorChangeItByMoving) {
  constexpr std::array<const char*, 12> kMoves = {"LEFT", "RIGHT", "+LEFT", "+RIGHT", "UP", "DOWN",
                                                  "HOME", "END", "PGUP", "PGDN", "+HOME", "+END"};
  constexpr std::array<const char*, 14> kEdits = {"d", "b", "j", "e", "x", "{", "6", "y",
                                                  "t", "BS", "DEL", "ENTER", "SPACE", "F10"};
  constexpr std::string_view kAlphabet = "\xA1\xBB\xB0\xAD\xD4\xD1\xD8\xE8\xE9\xD3\xED\x81\x9B\x80"
                                         "\x0D\x0A\x20\x61";
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    EngineRig rig(static_cast<int>(random() % 3));
    rig.settings.useThaiTrueType = random() % 2 == 0;
    std::string text;
    for (int i = static_cast<int>(random() % 40); i > 0; --i) text += kAlphabet[random() % kAlphabet.size()];
    rig.box.setText(text);
    const int at = static_cast<int>(random() % (text.size() + 1));
    rig.box.select(at, at);
    std::string script;
    for (int i = 0; i < 30; ++i) script += std::string(kMoves[random() % kMoves.size()]) + " ";
    SCOPED_TRACE(::testing::Message() << "round " << round << ": " << hex(text) << " / " << script);
    ASSERT_NO_THROW(rig.type(script));
    EXPECT_EQ(rig.box.bytes(), text);
    std::string edits;
    for (int i = 0; i < 30; ++i) {
      edits += std::string(random() % 2 ? kMoves[random() % kMoves.size()] : kEdits[random() % kEdits.size()]) + " ";
    }
    SCOPED_TRACE(edits);
    ASSERT_NO_THROW(rig.type(edits));
    EXPECT_LE(rig.box.selStart() + rig.box.selLength(), rig.box.textLength());
    EXPECT_EQ(rig.box.wholeTextReads, 0);
  }
}

}  // namespace
}  // namespace koraven::typing
