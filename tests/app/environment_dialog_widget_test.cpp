// The options dialog in the real editor: loaded from the settings, the transfer-mode rule on real
// clicks, OK and what follows it (the transfer command, the toggle key, recoding, the keyboard
// type), Esc, help.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/environment_dialog.h"
#include "app/picture_button.h"
#include "app_fixture.h"
#include "modal_dialog.h"
#include "typing/input_engine.h"
#include "typing/thai_key_table.h"

namespace koraven::app {
namespace {

using program::Command;
using test::StartedEditor;

// The menu action opens a modal dialog, so the steps to take inside it are passed as a function.
// Those steps must also close the dialog, by OK or Esc, before the test can go on to check the
// result.
void inEnvironmentDialog(StartedEditor& editor, const std::function<void(EnvironmentDialog&)>& act) {
  test::inModalDialog<EnvironmentDialog>([&] { editor.window().action(Command::OptionKey)->trigger(); }, act);
}

// Clicks near the left edge at half height, where the mark of a check box or radio button sits.
// The centre of a wide widget can lie beyond its label, where Qt ignores the click.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, w->height() / 2)); }

// The paste-key controls and the two transfer check boxes, as enabled.
struct TransferEnabled {
  // The first is true only in mode 2, the second in modes 1 and 2.
  bool pasteKey, transferChecks;
  bool operator==(const TransferEnabled&) const = default;
};
// Reduces eight widgets to two flags. The frame and the first check box are read as references,
// and the others are checked to agree with them, so a control left behind by a mode change fails
// here.
TransferEnabled enabled(EnvironmentDialog& d) {
  const bool paste = d.pasteKeyFrame()->isEnabled();
  // The casts give the list one element type, which a braced list in a range-for needs.
  for (QWidget* w : {static_cast<QWidget*>(d.pastePlus()), static_cast<QWidget*>(d.pasteCombo()),
                     static_cast<QWidget*>(d.pasteModifierBox(0)), static_cast<QWidget*>(d.pasteModifierBox(1)),
                     static_cast<QWidget*>(d.pasteModifierBox(2))})
    EXPECT_EQ(w->isEnabled(), paste) << w->objectName().toStdString();
  EXPECT_EQ(d.autoTransferBox()->isEnabled(), d.eraseOriginalBox()->isEnabled());
  return {paste, d.autoTransferBox()->isEnabled()};
}

TEST(EnvironmentDialog, LoadsTheSettingsAndFollowsTheTransferModeClicked) {
  StartedEditor editor;  // via the clipboard with Ctrl+V, F10 toggles, DOS/V 101
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("環境設定"));
    // KeyboardType=101 in the INI selects the first button, index 0.
    EXPECT_TRUE(d.keyboardButton(0)->isChecked());
    EXPECT_EQ(d.keyCombo()->count(), 37);
    EXPECT_EQ(d.keyCombo()->currentText(), "F10");
    // The two key lists have the same length but differ at their last index, 36: a backquote for
    // the toggle key, INS for the paste key.
    EXPECT_EQ(d.keyCombo()->itemText(36), "`");
    EXPECT_EQ(d.pasteCombo()->itemText(36), "INS");
    EXPECT_EQ(d.pasteCombo()->currentText(), "V");
    // Box 0 is Shift and box 1 is Ctrl, so CTRL+V from the INI checks only the second.
    EXPECT_FALSE(d.pasteModifierBox(0)->isChecked());
    EXPECT_TRUE(d.pasteModifierBox(1)->isChecked());
    EXPECT_TRUE(d.transferModeButton(2)->isChecked());
    EXPECT_EQ(enabled(d), (TransferEnabled{true, true}));
    // The enabled state must follow the click at once, before OK. Mode 0 switches off both groups,
    // and mode 1 brings back only the check boxes.
    click(d.transferModeButton(0));
    EXPECT_EQ(enabled(d), (TransferEnabled{false, false}));
    click(d.transferModeButton(1));
    EXPECT_EQ(enabled(d), (TransferEnabled{false, true}));
    // What the disabled paste-key controls show is not stored in this mode.
    d.pasteCombo()->setCurrentIndex(36);
    click(d.okButton());
  });
  // A reference to the live settings, so the checks after the second dialog read the new values
  // through it.
  const auto& s = editor.app->settings();
  EXPECT_EQ(s.transferMode, 1);
  // INS was selected in the disabled combo box, yet the stored key is still Ctrl+V from the INI.
  EXPECT_EQ(s.pasteKeys, "^(V)");
  EXPECT_TRUE(editor.window().action(Command::EditTransfer)->isEnabled());

  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    // Checked before any click: loading the stored mode 1 has to apply the same rule as clicking
    // it.
    EXPECT_EQ(enabled(d), (TransferEnabled{false, true}));
    click(d.transferModeButton(0));
    click(d.okButton());
  });
  EXPECT_EQ(s.transferMode, 0);
  // Mode 0 leaves nothing to transfer with, so the menu command and its tool button are both
  // switched off.
  EXPECT_FALSE(editor.window().action(Command::EditTransfer)->isEnabled());
  EXPECT_FALSE(editor.window().button(program::ToolButton::TransferButton)->isEnabled());
}

TEST(EnvironmentDialog, PasteKeyChosenViaTheClipboardIsStoredInNotation) {
  StartedEditor editor;
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    click(d.pasteModifierBox(0));  // Shift as well as Ctrl
    // The combo box needs the focus to take the keys that follow. Home selects the first entry,
    // F1, and two steps down lead to F3.
    d.pasteCombo()->setFocus();
    QTest::keyClick(d.pasteCombo(), Qt::Key_Home);  // F1
    QTest::keyClick(d.pasteCombo(), Qt::Key_Down);
    QTest::keyClick(d.pasteCombo(), Qt::Key_Down);  // F3
    EXPECT_EQ(d.pasteCombo()->currentText(), "F3");
    click(d.okButton());
  });
  // The plus sign stands for Shift and the caret for Ctrl. A named key such as F3 is put in
  // braces, while a single letter is written bare, as in ^(V).
  EXPECT_EQ(editor.app->settings().pasteKeys, "+^({F3})");
}

TEST(EnvironmentDialog, BackquoteAloneBecomesTheToggleKey) {
  StartedEditor editor;
  // The toggle is only visible from a known state, so Thai input must be on before the key is
  // changed.
  ASSERT_TRUE(editor.app->engine().thaiMode());
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    d.keyCombo()->setFocus();
    // End selects the last entry, the backquote.
    QTest::keyClick(d.keyCombo(), Qt::Key_End);
    EXPECT_EQ(d.keyCombo()->currentText(), "`");
    click(d.okButton());
  });
  EXPECT_EQ(editor.app->settings().toggleKeyCode, 0xC0);
  // A mask of zero means that the key works with no modifier held down.
  EXPECT_EQ(editor.app->settings().toggleShiftMask, 0);
  // The dialog took the activation and focus away, so they are set again as the fixture does at
  // start. The emptied box then lets the final text be compared exactly.
  editor.window().activateWindow();
  QApplication::setActiveWindow(&editor.window());
  editor.edit().setFocus();
  editor.edit().setText("");
  QTest::keyClick(&editor.edit(), Qt::Key_QuoteLeft);
  EXPECT_FALSE(editor.app->engine().thaiMode());
  QTest::keyClick(&editor.edit(), Qt::Key_D);
  EXPECT_EQ(editor.edit().text(), "d");  // Latin input now, and the toggle key typed nothing
}

TEST(EnvironmentDialog, ThaiTrueTypeChoiceRecodesTheTextOnlyWhenItChanged) {
  StartedEditor editor;
  // The INI does not mention this option, so the test relies on its default being on.
  ASSERT_TRUE(editor.app->settings().useThaiTrueType);
  const std::string trueType = "\xBB\x81\x9B", tis = "\xBB\xD4\xE8";  // ปิ่ in either set
  editor.edit().setText(trueType);
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    EXPECT_TRUE(d.thaiTrueTypeBox()->isChecked());
    // Two clicks end where they began. OK must compare the final value with the stored one, not
    // count clicks, or text already in the TrueType set would be converted needlessly.
    click(d.thaiTrueTypeBox());
    click(d.thaiTrueTypeBox());  // off and on again
    click(d.okButton());
  });
  EXPECT_EQ(editor.edit().text(), trueType);
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    click(d.thaiTrueTypeBox());
    click(d.okButton());
  });
  EXPECT_FALSE(editor.app->settings().useThaiTrueType);
  // Turning the option off converts 81 back to D4 and 9B back to E8, while the consonant BB stays.
  EXPECT_EQ(editor.edit().text(), tis);
}

TEST(EnvironmentDialog, NewKeyboardTypeRebuildsTheKeyTableAndShowsTheOnScreenKeyboard) {
  StartedEditor editor;
  // The on-screen keyboard starts hidden, so the check mark at the end can only come from the new
  // keyboard type.
  ASSERT_FALSE(editor.window().action(Command::OptionKeyboard)->isChecked());
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    click(d.keyboardButton(1));
    click(d.okButton());
  });
  EXPECT_EQ(editor.app->settings().keyboardType, 1);
  // The engine's table must be the one for type 1, not just the stored number changed.
  EXPECT_EQ(editor.app->keyTable().entries(), typing::keyTableFor(1));
  EXPECT_TRUE(editor.window().action(Command::OptionKeyboard)->isChecked());
}

TEST(EnvironmentDialog, EscChangesNothingAndHelpOpensTheTopic) {
  StartedEditor editor;
  // A copy, not a reference, so that it still holds the old values when compared after the dialog.
  const auto before = editor.app->settings();
  inEnvironmentDialog(editor, [&](EnvironmentDialog& d) {
    click(d.keyboardButton(2));
    click(d.transferModeButton(0));
    click(d.wordWrapBox());
    click(d.redrawAlwaysBox());
    // Help leaves the dialog open with its changes pending, and so Esc afterwards still has
    // something to discard.
    click(d.helpButton());
    ASSERT_FALSE(editor.help.calls.empty());
    EXPECT_EQ(editor.help.calls.back().command, platform::help::Context);
    EXPECT_EQ(editor.help.calls.back().data, 12);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  const auto& s = editor.app->settings();
  EXPECT_EQ(s.keyboardType, before.keyboardType);
  EXPECT_EQ(s.transferMode, before.transferMode);
  EXPECT_EQ(s.thaiWordWrap, before.thaiWordWrap);
  EXPECT_EQ(s.redrawAlways, before.redrawAlways);
  // Mode 0 would have disabled this command and a new keyboard type would have shown the on-screen
  // keyboard, so the two checks prove that the follow-up work of OK did not run either.
  EXPECT_TRUE(editor.window().action(Command::EditTransfer)->isEnabled());
  EXPECT_FALSE(editor.window().action(Command::OptionKeyboard)->isChecked());
}

}  // namespace
}  // namespace koraven::app
