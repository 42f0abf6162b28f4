// The Edit menu's clipboard commands over an in-memory box and clipboard: snapping, the Thai
// codes, the hourglass.
#include "edit/edit_commands.h"

#include <gtest/gtest.h>

#include "edit_rig.h"

namespace koraven::edit {
namespace {

using platform::ClipboardText;
using program::Command;
using testing::EditRig;

// Offsets count bytes. Equal anchor and caret mean a caret without a selection, so the expected
// length is then 0.
struct SnapCase {
  const char* name;
  std::string text;
  int anchor, caret;      // the selection before the command
  int selStart, selLength;  // after snapping
};

// ก่ (A1 E8), ปิ่ (BB D4 E8) and ข (A2): marks that cannot begin a cell are crossed forward.
const SnapCase snapCases[] = {
    {"caret between a consonant and its tone mark", "\xA1\xE8\xA2", 1, 1, 2, 0},
    {"a selection ending between a consonant and its vowel", "\xA2\xBB\xD4\xE8", 0, 2, 0, 4},
    {"a selection starting between a consonant and its vowel", "\xBB\xD4\xE8\xA2", 1, 4, 3, 1},
    {"a whole cell stays", "\xA1\xE8\xA2", 0, 2, 0, 2},
    {"the end of the text", "\xA1\xE8", 1, 2, 2, 0},
};

// The key sender only records, so the box is not edited and the selection read afterwards is the
// one the keystroke would act on. In the third case the selection 1 to 4 starts before a vowel,
// its start crosses D4 and E8, and it becomes start 3, length 1.
TEST(ClipboardCommands, SnapBeforeTheKeystrokeIsSent) {
  const struct {
    Command command;
    // SendKeys notation: + is Shift and ^ is Ctrl, so +{DEL} is Shift+Delete.
    const char* keys;
  } commands[] = {{Command::EditCut, "+{DEL}"},
                  {Command::EditCopy, "^{INSERT}"},
                  {Command::EditPaste, "+{INSERT}"},
                  {Command::EditDelete, "{DEL}"}};
  for (const auto& c : commands) {
    for (const SnapCase& s : snapCases) {
      SCOPED_TRACE(std::string(c.keys) + ": " + s.name);
      EditRig rig;
      rig.edit.setText(s.text);
      rig.edit.select(s.anchor, s.caret);
      rig.commands.run(c.command);
      EXPECT_EQ(rig.keys.sent, std::vector<std::string>{c.keys});
      EXPECT_EQ(rig.edit.selStart(), s.selStart);
      EXPECT_EQ(rig.edit.selLength(), s.selLength);
    }
  }
}

// These commands work on the text themselves, so snapping is seen through its result: the length
// copied, or the bytes left after a paste.
TEST(ClipboardCommands, TheThaiCommandsSnapFirst) {
  for (const Command command : {Command::CopyKeymap, Command::CopyTis, Command::PasteKeymap}) {
    for (const SnapCase& s : snapCases) {
      SCOPED_TRACE(s.name);
      EditRig rig;
      rig.edit.setText(s.text);
      rig.edit.select(s.anchor, s.caret);
      // Cut out at the expected offsets: in the second case that is 4 bytes, where the selection
      // as made covers 2.
      const std::string selected = s.text.substr(s.selStart, s.selLength);
      rig.commands.run(command);
      if (command == Command::PasteKeymap) {
        // An empty clipboard: the snapped selection is replaced by nothing.
        std::string left = s.text;
        left.erase(s.selStart, s.selLength);
        EXPECT_EQ(rig.edit.bytes(), left);
      } else {
        // Only the length is compared, because the two copies give different codes but the same
        // number of bytes. The first case selects nothing and still has to set a text, since
        // content is dereferenced.
        EXPECT_EQ(rig.clipboard.content->size(), selected.size());
      }
    }
  }
}

// The selection 1 to 3 begins inside a two-byte Shift-JIS character and ends before E8, where Thai
// snapping would move the end to 4.
TEST(ClipboardCommands, NoSnappingUnderAFarEastFont) {
  for (const Command command : {Command::EditCut, Command::EditCopy, Command::EditPaste, Command::EditDelete,
                                Command::CopyKeymap, Command::CopyTis, Command::EditDateTime}) {
    SCOPED_TRACE(static_cast<int>(command));
    EditRig rig;
    rig.state.farEastFont = true;
    rig.edit.setText("\x82\xA0\xA1\xE8");
    rig.edit.select(1, 3);
    rig.commands.run(command);
    if (command == Command::EditDateTime) {
      // The date replaces the selection, so only the byte in front of it can be checked.
      EXPECT_EQ(rig.edit.bytes().substr(0, 1), "\x82");
    } else {
      // For PasteKeymap this also shows that the selection was not replaced: pasting the empty
      // clipboard over it would leave length 0.
      EXPECT_EQ(rig.edit.selStart(), 1);
      EXPECT_EQ(rig.edit.selLength(), 2);
    }
  }
}

// The caret stands before a tone mark, where snapping would move it to 2.
TEST(ClipboardCommands, UndoIsSentWithoutSnapping) {
  EditRig rig;
  rig.edit.setText("\xA1\xE8");
  rig.edit.setSelStart(1);
  rig.commands.run(Command::EditUndo);
  EXPECT_EQ(rig.keys.sent, std::vector<std::string>{"%{BACKSPACE}"});
  EXPECT_EQ(rig.edit.selStart(), 1);
}

// The code keeps the length: each byte becomes one byte, line ends stay, and the Latin letters of
// ABC become spaces.
TEST(CopyAsKeymap, PutsTheLumasetCodeOnTheClipboard) {
  const struct {
    std::string selected, code;
  } cases[] = {
      {"\xA1\x20\xA2", "\x64\x20\x2D"},  // ก ข
      {"ABC", "   "},
      {"\xA1\r\n\xA2", "\x64\r\n\x2D"},
      {"", ""},  // an empty selection puts an empty text there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EditRig rig;
    rig.edit.setText("x" + c.selected + "x");
    // The second argument is the caret's offset, not a length: three selected bytes give 1 to 4.
    // The x on each side shows that nothing outside the selection is copied.
    rig.edit.select(1, 1 + static_cast<int>(c.selected.size()));
    rig.commands.run(Command::CopyKeymap);
    EXPECT_EQ(rig.clipboard.content, c.code);
    EXPECT_EQ(rig.clipboard.lastSetAs, ClipboardText::Latin1);
    EXPECT_EQ(rig.system.busyTimes, 1);
    EXPECT_EQ(rig.system.busyDepth, 0);
    EXPECT_EQ(rig.edit.bytes(), "x" + c.selected + "x");
  }
}

// The TrueType codes 81 and 9B become the standard D4 and E8 on the clipboard, while the box keeps
// its own bytes.
TEST(CopyAsTis, PutsTheSelectionAsTis620OnTheClipboard) {
  EditRig rig;
  rig.edit.setText("\xBB\x81\x9B");  // ปิ่ held in the Thai TrueType set
  rig.edit.select(0, 3);
  rig.commands.run(Command::CopyTis);
  EXPECT_EQ(rig.clipboard.content, "\xBB\xD4\xE8");
  EXPECT_EQ(rig.clipboard.lastSetAs, ClipboardText::Thai);
  EXPECT_EQ(rig.edit.bytes(), "\xBB\x81\x9B");
  // The conversion shows its caption; the hourglass is on throughout and off at the end.
  EXPECT_EQ(rig.progress.captions.size(), 1u);
  EXPECT_EQ(rig.progress.ends, 1);
  EXPECT_EQ(rig.system.busyTimes, 1);
  EXPECT_EQ(rig.system.busyDepth, 0);
}

TEST(PasteKeymap, InsertsTheLumasetCodeAsThaiBytes) {
  const struct {
    const char* name;
    // No value means a clipboard without text, which is still pasted, as nothing.
    std::optional<std::string> clipboard;
    bool trueType;
    std::string inserted;
  } cases[] = {
      {"d is ko kai", "\x64", true, "\xA1"},
      {"h is a variant code", "\x68", true, "\x9C"},
      {"h is a variant code also without the TrueType set", "\x68", false, "\x9C"},
      {"control bytes stay", "\x64\r\n\x64", true, "\xA1\r\n\xA1"},
      {"an empty clipboard deletes the selection", std::nullopt, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditRig rig;
    // The two rows for h differ only in this setting and expect the same 9C, so it must not affect
    // the conversion.
    rig.settings.useThaiTrueType = c.trueType;
    rig.clipboard.content = c.clipboard;
    rig.edit.setText("[old]");
    rig.edit.select(1, 4);
    rig.commands.run(Command::PasteKeymap);
    EXPECT_EQ(rig.edit.bytes(), "[" + c.inserted + "]");
    // The caret ends behind the inserted bytes: the four of the control byte row put it at 5.
    EXPECT_EQ(rig.edit.selStart(), 1 + static_cast<int>(c.inserted.size()));
    EXPECT_EQ(rig.clipboard.lastReadAs, ClipboardText::Latin1);
    EXPECT_EQ(rig.system.busyTimes, 1);
    EXPECT_EQ(rig.system.busyDepth, 0);
  }
}

// The text holds both a standard mark, E8, and a variant code, 81, so a conversion to either set
// would show. The font changes only the encoding the clipboard is told.
TEST(CopyAll, CopiesTheWholeTextUnconverted) {
  for (const bool farEast : {false, true}) {
    EditRig rig;
    rig.state.farEastFont = farEast;
    rig.edit.setText("\xA1\xE8\x81 abc\r\n");
    rig.edit.select(1, 2);
    rig.commands.run(Command::EditCopyAll);
    EXPECT_EQ(rig.clipboard.content, "\xA1\xE8\x81 abc\r\n");
    EXPECT_EQ(rig.clipboard.lastSetAs, farEast ? ClipboardText::ShiftJis : ClipboardText::Thai);
    EXPECT_EQ(rig.edit.selStart(), 1);  // not snapped
    EXPECT_EQ(rig.edit.selLength(), 1);
    EXPECT_EQ(rig.system.busyTimes, 0);
  }
}

// Snapping moves the caret from 1 to 2, so the date goes in behind E8 and the cell stays whole.
// The date varies, so only growth is checked: more than 10 bytes in all means more than 8
// inserted.
TEST(DateTime, SnapsAndReplacesTheSelection) {
  EditRig rig;
  rig.edit.setText("\xA1\xE8");
  rig.edit.setSelStart(1);
  rig.commands.run(Command::EditDateTime);
  EXPECT_EQ(rig.edit.bytes().substr(0, 2), "\xA1\xE8");
  EXPECT_GT(rig.edit.bytes().size(), 10u);
}

// A file that holds one byte more than the text: the edits that would make it pass its limit.
platform::FileLengthRule limitedTo(std::int64_t limit) {
  platform::FileLengthRule rule;
  // A length equal to the limit is still allowed: abc with CR LF is 5 bytes, which fits a limit of
  // 5 but not 4.
  rule.limit = limit;
  return rule;
}

const char* const TooLong = "この変更を加えるとファイルが大きすぎて\r\nKoravenでは扱えなくなります。";

// The paste would bring three bytes to 5 against a limit of 4. A refusal inserts no part of the
// text and shows one message without a beep.
TEST(EditLimit, TheDateAndTheLumasetPasteAreRefusedWholeWhenTheFileWouldGrowTooLong) {
  for (const Command command : {Command::EditDateTime, Command::PasteKeymap}) {
    SCOPED_TRACE(static_cast<int>(command));
    EditRig rig;
    rig.clipboard.content = "dd";  // two Thai characters as Lumaset code
    rig.edit.setText("abc");
    rig.edit.setFileLengthRule(limitedTo(4));
    rig.edit.setSelStart(3);
    rig.commands.run(command);
    EXPECT_EQ(rig.edit.bytes(), "abc");
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, TooLong);
    EXPECT_EQ(rig.messages.shown[0].flags, platform::mb::IconExclamation);
    EXPECT_EQ(rig.system.beeps, 0);
    // In place of a selection as long, it fits.
    rig.edit.setFileLengthRule(limitedTo(20));
    rig.edit.select(0, 3);
    rig.commands.run(command);
    EXPECT_NE(rig.edit.bytes(), "abc");
    // Still the one message of the refused attempt; the second run adds none.
    EXPECT_EQ(rig.messages.shown.size(), 1u);
  }
}

// When the line end does not fit, redraw leaves it off without telling the user, unlike a refused
// paste.
TEST(EditLimit, RedrawAddsTheLastLineEndOnlyWhereItFits) {
  for (const std::int64_t limit : {4, 5}) {
    SCOPED_TRACE(limit);
    EditRig rig;
    rig.edit.setText("abc");
    rig.edit.setFileLengthRule(limitedTo(limit));
    rig.commands.run(Command::EditRedraw);
    EXPECT_EQ(rig.edit.bytes(), limit == 5 ? "abc\r\n" : "abc");
    EXPECT_TRUE(rig.messages.shown.empty());
  }
}

TEST(EditLimit, AKeyTypedIntoAFullBoxBeeps) {
  EditRig rig;
  // The engine has to be attached before typeChar, so that the key takes the editor's typing path.
  // A refused key only beeps, with no message box.
  rig.edit.setKeyHandler(&rig.engine);
  rig.edit.setText("ab");
  rig.edit.setFileLengthRule(limitedTo(2));
  rig.edit.setSelStart(2);
  rig.edit.typeChar('d');
  EXPECT_EQ(rig.edit.bytes(), "ab");
  EXPECT_EQ(rig.system.beeps, 1);
  EXPECT_TRUE(rig.messages.shown.empty());
}

}  // namespace
}  // namespace koraven::edit
