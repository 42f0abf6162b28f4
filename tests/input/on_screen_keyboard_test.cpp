// The on-screen keyboard's controller on fakes: showing, placing, building, clicks and quarters.
#include "input/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include "input/on_screen_keys.h"
#include "keyboard_rig.h"

namespace koraven::input::testing {
namespace {

using program::Command;
using program::ToolButton;

// The bit for Shift in the masks passed to clicks, keys and showShiftState().
constexpr int Shift = 1;
int middleOf(int row) { return (KeyBands[row].top + KeyBands[row].bottom) / 2; }
// Columns count from 1, as in the click table; the 11 moves the point from the cell's left edge to
// its middle.
int columnMiddle(int row, int column) { return RowStart[row] + (column - 1) * KeyPitch + 11; }

// One run of the command has to do everything: build the window, place it, build the key table,
// load the picture and show it. The keyboard type is set beforehand because the table and the
// picture are both chosen during that run.
TEST(OnScreenKeyboard, FirstShowPlacesBuildsAndShowsTheThaiHalf) {
  KeyboardRig rig;
  rig.settings.keyboardType = 1;
  rig.commands.run(Command::OptionKeyboard);
  ASSERT_EQ(rig.windowsBuilt, 1);
  FakeKeyboardWindow& w = rig.win();
  EXPECT_TRUE(rig.state.keyboard.shown);
  EXPECT_TRUE(rig.window.isChecked(Command::OptionKeyboard));
  // The button's picture follows the switch: element 2 while the keyboard is on, 1 while it is
  // off.
  EXPECT_EQ(rig.window.element(ToolButton::KbdButton), 2);
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.shows, std::vector<bool>{false});  // the focus stays with the editor
  EXPECT_GE(rig.window.editFocus, 1);
  // Right of the editor window, bottom edges level.
  EXPECT_DOUBLE_EQ(w.x, 1500 + 9000);
  // The bottoms meet at 7500, so the top is 7500 - 1830 = 5670.
  EXPECT_DOUBLE_EQ(w.y, 1500 + 6000 - w.height);
  // The rig starts in Thai mode without Shift. Moving the picture one quarter width to the left,
  // to -345, brings the Thai half into view.
  EXPECT_EQ((std::pair{w.left, w.top}), (std::pair{-345, 0}));
  EXPECT_EQ(w.loads, std::vector<std::string>{"/opt/koraven/106KBD.BMP"});
  EXPECT_EQ(w.loadedTypes, std::vector<int>{1});
  EXPECT_TRUE(rig.keyboard().ready());
  // The key table was built for the keyboard type too.
  EXPECT_EQ(rig.table.lookup('@'), 0xBA);
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(OnScreenKeyboard, TheSwitchHidesAndShowsWithoutPlacingAgain) {
  KeyboardRig rig;
  rig.commands.run(Command::OptionKeyboard);
  FakeKeyboardWindow& w = rig.win();
  // Taken after the first show, which did place the window; the later check then proves that
  // showing again adds no move.
  const int moves = w.moves;
  // Written straight into the fake, past moveTo(), so the move count stays as it was.
  w.x = 300;  // the user moved it
  rig.commands.run(Command::OptionKeyboard);
  EXPECT_FALSE(w.visible);
  EXPECT_FALSE(rig.state.keyboard.shown);
  EXPECT_FALSE(rig.window.isChecked(Command::OptionKeyboard));
  EXPECT_EQ(rig.window.element(ToolButton::KbdButton), 1);
  rig.engine.toggleThaiMode();  // Latin now: the picture opens on the Latin half
  rig.commands.run(Command::OptionKeyboard);
  EXPECT_TRUE(w.visible);
  EXPECT_EQ(w.moves, moves);
  EXPECT_DOUBLE_EQ(w.x, 300);
  EXPECT_EQ((std::pair{w.left, w.top}), (std::pair{0, 0}));
  EXPECT_EQ(w.loads.size(), 1u);  // built once for this keyboard type
  EXPECT_EQ(rig.windowsBuilt, 1);
}

// A missing picture is reported but stops nothing: the window still shows and clicks still find
// their keys, because these come from the key rows and not from the image.
TEST(OnScreenKeyboard, MissingPictureIsToldOnceAndTheKeyboardStillTypes) {
  KeyboardRig rig;
  rig.picturesExist = false;
  rig.settings.keyboardType = 2;
  rig.commands.run(Command::OptionKeyboard);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, "キーボードのイメージファイル \"/opt/koraven/NECKBD.BMP\" が見つかりません。");
  EXPECT_EQ(rig.messages.shown[0].flags, 48);
  EXPECT_EQ(rig.table.lookup('`'), 0xF9);  // the NEC table, built before the picture
  EXPECT_TRUE(rig.win().visible);
  // Off and on again. Showing the keyboard a second time with the same type must not repeat the
  // message.
  rig.commands.run(Command::OptionKeyboard);
  rig.commands.run(Command::OptionKeyboard);
  EXPECT_EQ(rig.messages.shown.size(), 1u);
  // Column 4 of row 2 is d: the cells before it are the silent Caps Lock, a and s.
  rig.clickClient(columnMiddle(2, 4), middleOf(2));
  EXPECT_EQ(rig.keys.sent, std::vector<std::string>{"d"});
}

// The strings are in key notation: ~ is Enter, names such as {BS} stand in braces, and characters
// with a meaning of their own are wrapped, so ( is sent as {(}. A cell without a key sends
// nothing. The NEC 0 key gives the same character with and without Shift, so its shifted click
// carries the + prefix to keep the two apart.
TEST(OnScreenKeyboard, ClicksSendTheirKeysToTheEditor) {
  struct Case {
    int type, x, y, shift;
    const char* sent;  // nullptr: nothing
  } cases[] = {
      {0, columnMiddle(2, 4), middleOf(2), 0, "d"},       // the d key
      {0, columnMiddle(2, 4), middleOf(2), Shift, "D"},
      {0, columnMiddle(2, 13), middleOf(2), 0, "~"},      // every cell of Enter
      {0, columnMiddle(2, 14), middleOf(2), Shift, "~"},
      {0, 344, middleOf(2), 0, "~"},
      {0, columnMiddle(0, 15), middleOf(0), 0, "{BS}"},  // the right part of Backspace
      {0, 2, middleOf(1), 0, "{TAB}"},                   // left of the row: its first column
      {0, 344, middleOf(3), 0, nullptr},                 // right Shift
      {0, columnMiddle(2, 1), middleOf(2), 0, nullptr},  // Caps Lock
      {0, columnMiddle(2, 4), 25, 0, nullptr},           // between the bands
      {0, columnMiddle(2, 4), 99, 0, nullptr},
      {0, columnMiddle(0, 10), middleOf(0), Shift, "{(}"},
      {0, columnMiddle(1, 12), middleOf(1), Shift, "{{}"},
      {1, columnMiddle(0, 13), middleOf(0), 0, "{^}"},
      {1, columnMiddle(0, 13), middleOf(0), Shift, nullptr},
      {1, columnMiddle(1, 12), middleOf(1), 0, "@"},
      {2, columnMiddle(0, 11), middleOf(0), 0, "0"},
      {2, columnMiddle(0, 11), middleOf(0), Shift, "+0"},  // the engine tells ๗ by the Shift
      {2, columnMiddle(3, 12), middleOf(3), Shift, "_"},
      {2, columnMiddle(3, 12), middleOf(3), 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " at " << c.x << "," << c.y << " shift " << c.shift);
    // A new rig for each case, so that the sent keys and the activation count belong to this click
    // alone.
    KeyboardRig rig;
    rig.settings.keyboardType = static_cast<int16_t>(c.type);
    rig.commands.run(Command::OptionKeyboard);
    // Showing the keyboard already asks for the editor's focus, so the click is measured against
    // the count before it.
    const int focusBefore = rig.window.editFocus;
    rig.clickClient(c.x, c.y, c.shift);
    if (c.sent) {
      EXPECT_EQ(rig.keys.sent, std::vector<std::string>{c.sent});
      // A click that types also hands activation back to the editor's window and the focus to its
      // edit area, so typing can go on there.
      EXPECT_EQ(rig.win().ownerActivations, 1);
      EXPECT_EQ(rig.window.editFocus, focusBefore + 1);
    } else {
      EXPECT_TRUE(rig.keys.sent.empty());
      // A click that meets no key leaves the activation alone as well.
      EXPECT_EQ(rig.win().ownerActivations, 0);
    }
  }
}

// The picture's own coordinates count from wherever KbdImage stands.
TEST(OnScreenKeyboard, ClicksCountFromThePicturesPlace) {
  KeyboardRig rig;
  rig.commands.run(Command::OptionKeyboard);
  rig.keyboard().showShiftState(Shift);
  ASSERT_EQ((std::pair{rig.win().left, rig.win().top}), (std::pair{-345, -100}));
  // Sent without clickClient(), in the picture's own coordinates. With the picture at (-345, -100)
  // the visible quarter begins at (345, 100), and the controller has to take that offset off again
  // before it looks up the key.
  rig.events->pictureClicked(345 + columnMiddle(2, 4), 100 + middleOf(2), Shift);
  EXPECT_EQ(rig.keys.sent, std::vector<std::string>{"D"});
}

TEST(OnScreenKeyboard, ShiftStateAndModePickTheQuarter) {
  KeyboardRig rig;
  // Called before any window exists, this must do no harm.
  rig.keyboard().showShiftState(Shift);  // nothing to show yet
  rig.commands.run(Command::OptionKeyboard);
  FakeKeyboardWindow& w = rig.win();
  // Only the Shift bit counts: mask 2 alone shows the unshifted quarter, and Shift | 2 the same
  // one as Shift.
  struct {
    int mask;
    std::pair<int, int> at;
  } steps[] = {{Shift, {-345, -100}}, {2, {-345, 0}}, {Shift | 2, {-345, -100}}, {0, {-345, 0}}};
  for (auto s : steps) {
    rig.keyboard().showShiftState(s.mask);
    EXPECT_EQ((std::pair{w.left, w.top}), s.at) << s.mask;
  }
  // The editor's keys reach it through the engine's hook.
  rig.edit.typeKey(platform::vk::Shift, Shift, 0);
  EXPECT_EQ((std::pair{w.left, w.top}), (std::pair{-345, -100}));
  rig.engine.toggleThaiMode();
  // The mode picks the left or right half and Shift the upper or lower one. Toggling the mode with
  // Shift held therefore changes left and keeps top at -100.
  EXPECT_EQ((std::pair{w.left, w.top}), (std::pair{0, -100}));
  rig.keyboard().showShiftState(0);
  EXPECT_EQ((std::pair{w.left, w.top}), (std::pair{0, 0}));
  // Hidden, it keeps its quarter.
  rig.commands.run(Command::OptionKeyboard);
  rig.keyboard().showShiftState(Shift);
  // The picture of a hidden keyboard is not moved, so the change to Shift leaves it at (0, 0).
  EXPECT_EQ((std::pair{w.left, w.top}), (std::pair{0, 0}));
}

TEST(OnScreenKeyboard, ItsOwnKeysToggleTheModeReturnToTheEditorOrShowShift) {
  KeyboardRig rig;
  rig.commands.run(Command::OptionKeyboard);
  FakeKeyboardWindow& w = rig.win();
  // Variables and not literals, because keyDown() writes back to them: a key it has used up comes
  // back as 0 with an empty mask.
  int key = platform::vk::F10, mask = 0;
  rig.events->keyDown(key, mask);
  EXPECT_FALSE(rig.engine.thaiMode());
  EXPECT_EQ((std::pair{key, mask}), (std::pair{0, 0}));  // discarded
  EXPECT_EQ(w.left, 0);
  // F10 toggles the mode only without modifiers. With Shift it counts as a Shift press: the mode
  // stays Latin and the shifted quarter appears.
  key = platform::vk::F10, mask = Shift;  // not the toggle key: Shift+F10
  rig.events->keyDown(key, mask);
  EXPECT_FALSE(rig.engine.thaiMode());
  EXPECT_EQ(w.top, -100);
  rig.events->keyUp(0);
  EXPECT_EQ(w.top, 0);
  // Tab gives the activation back to the editor but leaves the keyboard on the screen.
  key = platform::vk::Tab, mask = 0;
  rig.events->keyDown(key, mask);
  EXPECT_EQ(w.ownerActivations, 1);
  EXPECT_TRUE(w.visible);
}

TEST(OnScreenKeyboard, TheCloseBoxSwitchesItOff) {
  KeyboardRig rig;
  rig.commands.run(Command::OptionKeyboard);
  // Closing goes the same way as switching off by command, so the menu check and the button
  // picture must follow too.
  rig.events->closeClicked();
  EXPECT_FALSE(rig.win().visible);
  EXPECT_FALSE(rig.window.isChecked(Command::OptionKeyboard));
  EXPECT_EQ(rig.window.element(ToolButton::KbdButton), 1);
}

TEST(OnScreenKeyboard, AnotherKeyboardTypeRebuildsAtOnce) {
  KeyboardRig rig;
  rig.commands.run(Command::OptionKeyboard);
  // Changing the setting does nothing by itself; keyboardTypeChanged() applies it.
  rig.settings.keyboardType = 1;
  rig.input->keyboardTypeChanged();
  EXPECT_EQ(rig.win().loads, (std::vector<std::string>{"/opt/koraven/101KBD.BMP", "/opt/koraven/106KBD.BMP"}));
  EXPECT_EQ(rig.win().loadedTypes, (std::vector<int>{0, 1}));
  EXPECT_EQ(rig.table.lookup('@'), 0xBA);
  EXPECT_TRUE(rig.win().visible);
  // The same cell is [ on type 0 and @ on type 1, so the click proves that the new key rows are in
  // use.
  rig.clickClient(columnMiddle(1, 12), middleOf(1));
  EXPECT_EQ(rig.keys.sent, std::vector<std::string>{"@"});
  // Hidden, it is placed and shown again.
  rig.commands.run(Command::OptionKeyboard);
  // A value the placement would not give. Unlike the plain switch, a change of type while hidden
  // places the window again, and x must return to 10500.
  rig.win().x = 0;
  rig.settings.keyboardType = 2;
  rig.picturesExist = false;
  // The window is already built and holds its own copy of the flag, so setting picturesExist alone
  // would not make this load fail.
  rig.win().pictureExists = false;
  rig.input->keyboardTypeChanged();
  EXPECT_TRUE(rig.win().visible);
  EXPECT_TRUE(rig.window.isChecked(Command::OptionKeyboard));
  EXPECT_DOUBLE_EQ(rig.win().x, 10500);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_NE(rig.messages.shown[0].text.find("NECKBD.BMP"), std::string::npos);
}

TEST(OnScreenKeyboard, StandsUnderTheFindWindowInItsColumn) {
  KeyboardRig rig;
  // Set before the first show, because the placement reads it at that moment. The find window ends
  // at 1800 + 5000 = 6800, below the 5670 the keyboard would get beside the editor.
  rig.findWindow = settings::WindowGeometry{10500, 1800, 6000, 5000};
  rig.commands.run(Command::OptionKeyboard);
  EXPECT_DOUBLE_EQ(rig.win().y, 6800);
}

// The settings loader shows the keyboard, then moves it to the saved place; a place set
// while it was never shown gives way to the placement beside the editor.
TEST(OnScreenKeyboard, SavedPlaceAndTheFirstPlacement) {
  KeyboardRig rig;
  // Before the first show, the geometry given is already the place beside the editor: left 10500,
  // top 7500 - 1830 = 5670.
  EXPECT_EQ(rig.input->keyboardGeometry(), (settings::WindowGeometry{10500, 7500 - 122 * 15, 354 * 15, 122 * 15}));
  rig.input->showOnScreenKeyboard();
  // Comes after the show, so nothing places the window again and the saved position stays.
  rig.input->setKeyboardGeometry({3000, 4000, 5310, 1830});
  EXPECT_EQ(rig.input->keyboardGeometry(), (settings::WindowGeometry{3000, 4000, rig.win().width, rig.win().height}));

  KeyboardRig fresh;
  fresh.input->setKeyboardGeometry({3000, 4000, 5310, 1830});
  ASSERT_EQ(fresh.windowsBuilt, 1);  // built hidden when first referenced
  EXPECT_FALSE(fresh.win().visible);
  EXPECT_DOUBLE_EQ(fresh.win().x, 3000);
  fresh.commands.run(Command::OptionKeyboard);
  // The first show does its own placement, so the 3000 set earlier is replaced by 10500.
  EXPECT_DOUBLE_EQ(fresh.win().x, 10500);
}

TEST(OnScreenKeyboard, FollowsTheEditorsToolWindowRules) {
  KeyboardRig rig;
  rig.keyboard().showWithEditor();  // never shown: nothing to bring back
  EXPECT_EQ(rig.windowsBuilt, 0);
  rig.commands.run(Command::OptionKeyboard);
  FakeKeyboardWindow& w = rig.win();
  // Hiding along with the editor is not switching off: the window goes but the command stays
  // checked, and that is what lets showWithEditor() bring it back.
  rig.keyboard().hideWithEditor();
  EXPECT_FALSE(w.visible);
  EXPECT_TRUE(rig.window.isChecked(Command::OptionKeyboard));
  rig.keyboard().raiseOnTop();
  // A hidden keyboard is not raised; the same call counts once it is visible again.
  EXPECT_EQ(w.raises, 0);
  rig.keyboard().showWithEditor();
  EXPECT_TRUE(w.visible);
  // It returns without being activated, so the editor keeps the focus.
  EXPECT_EQ(w.shows.back(), false);
  rig.keyboard().raiseOnTop();
  EXPECT_EQ(w.raises, 1);
  rig.commands.run(Command::OptionKeyboard);
  rig.keyboard().showWithEditor();  // switched off: stays hidden
  EXPECT_FALSE(w.visible);
  rig.keyboard().setEnabled(false);
  EXPECT_FALSE(w.enabled);
}

}  // namespace
}  // namespace koraven::input::testing
