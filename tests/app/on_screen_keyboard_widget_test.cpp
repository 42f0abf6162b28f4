// The on-screen keyboard in the started editor: real clicks on its picture type Thai into the edit box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include "app/on_screen_keyboard_window.h"
#include "app/picture_button.h"
#include "app/search_dialog.h"
#include "keyboard_editor.h"
#include "input/input_commands.h"
#include "input/on_screen_keys.h"
#include "support/wait_deadline.h"
#include "typing/input_engine.h"

namespace koraven::app::test {
namespace {

using koraven::test::waitDeadlineMs;

using program::Command;

TEST(OnScreenKeyboardWindow, ClicksTypeThaiIntoTheEditBox) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  EXPECT_TRUE(kbd->isVisible());
  EXPECT_EQ(kbd->windowTitle(), QString::fromUtf8("キーボード"));
  EXPECT_EQ(kbd->size(), QSize(346, 101));
  EXPECT_TRUE(editor.messages.shown.empty());
  ASSERT_FALSE(kbd->picture()->pixmap().isNull());
  EXPECT_EQ(kbd->picture()->pos(), QPoint(-345, 0));  // Thai mode: the Thai half

  editor.click(columnMiddle(2, 4), middleOf(2));  // the d key
  ASSERT_TRUE(editor.textBecomes("\xA1"));
  editor.click(columnMiddle(2, 4), middleOf(2), Qt::ShiftModifier);
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF"));
  editor.click(columnMiddle(2, 14), middleOf(2));  // Enter
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF\r\n"));
  editor.click(columnMiddle(0, 15), middleOf(0));  // the right part of Backspace
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF"));
  editor.click(columnMiddle(2, 4), 25);  // between the bands: nothing
  editor.click(columnMiddle(2, 4), middleOf(2));
  ASSERT_TRUE(editor.textBecomes("\xA1\xAF\xA1"));
  EXPECT_TRUE(editor.app->document().modified());
}

// Two quick clicks on one key are two keys, though the second arrives as a double click.
TEST(OnScreenKeyboardWindow, AQuickSecondClickTypesAgain) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  QLabel* image = editor.keyboard()->picture();
  const QPoint d = QPoint(columnMiddle(2, 4), middleOf(2)) - image->pos();
  QTest::mouseClick(image, Qt::LeftButton, {}, d);
  QTest::mouseDClick(image, Qt::LeftButton, {}, d);  // the second press, as the window system gives it
  ASSERT_TRUE(editor.textBecomes("\xA1\xA1"));
}

TEST(OnScreenKeyboardWindow, FollowsTheModeAndTheShiftKey) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  QLabel* image = kbd->picture();
  // Shift in the edit box shows the shifted Thai quarter until it is released.
  QTest::keyPress(&editor.edit(), Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(image->pos(), QPoint(-345, -100));
  QTest::keyRelease(&editor.edit(), Qt::Key_Shift, Qt::NoModifier);
  EXPECT_EQ(image->pos(), QPoint(-345, 0));
  // The toggle key pressed in the keyboard window switches to Latin input and the Latin half.
  QTest::keyClick(kbd, Qt::Key_F10);
  EXPECT_FALSE(editor.app->engine().thaiMode());
  EXPECT_EQ(image->pos(), QPoint(0, 0));
  editor.click(columnMiddle(2, 4), middleOf(2));
  ASSERT_TRUE(editor.textBecomes("d"));
}

TEST(OnScreenKeyboardWindow, SwitchesWithTheMenuAndTheButtonAndFollowsTheEditor) {
  KeyboardEditor editor;
  PictureButton* button = editor.window().button(program::ToolButton::KbdButton);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  EXPECT_TRUE(kbd->isVisible());
  EXPECT_TRUE(editor.window().action(Command::OptionKeyboard)->isChecked());
  // Beside the editor window, bottom edges level.
  const QRect editorFrame = editor.window().frameGeometry();
  EXPECT_EQ(kbd->frameGeometry().left(), editorFrame.right() + 1);

  editor.window().showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kbd->isVisible(); }, waitDeadlineMs()));
  EXPECT_TRUE(editor.window().action(Command::OptionKeyboard)->isChecked());
  editor.window().showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return kbd->isVisible(); }, waitDeadlineMs()));

  editor.window().runCommand(Command::OptionKeyboard);
  EXPECT_FALSE(kbd->isVisible());
  EXPECT_EQ(button->shownElement(), 1);
  editor.window().showMinimized();
  QTest::qWait(0);
  editor.window().showNormal();
  QTest::qWait(0);
  EXPECT_FALSE(kbd->isVisible());
}

// Beside a low editor window the keyboard would cover the find window standing there: it goes
// below it instead, in the same column.
TEST(OnScreenKeyboardWindow, StandsBelowTheFindWindowItWouldCover) {
  std::string ini = QuietIni;
  const std::string place = "WindowPos=1500 1500 9000 6000";
  ini.replace(ini.find(place), place.size(), "WindowPos=1500 1500 9000 3600");
  KeyboardEditor editor(ini);
  editor.window().runCommand(Command::SearchFind);
  auto* find = editor.window().findChild<SearchDialog*>("SearchDialog");
  ASSERT_NE(find, nullptr);
  editor.window().runCommand(Command::OptionKeyboard);
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  const QRect findFrame = find->frameGeometry(), kbdFrame = kbd->frameGeometry();
  EXPECT_EQ(kbdFrame.left(), findFrame.left());
  EXPECT_FALSE(kbdFrame.intersects(findFrame)) << "find " << findFrame.top() << "-" << findFrame.bottom()
                                               << ", keyboard " << kbdFrame.top() << "-" << kbdFrame.bottom();
  EXPECT_GT(kbdFrame.bottom(), editor.window().frameGeometry().bottom());
}

TEST(OnScreenKeyboardWindow, AnotherKeyboardTypeLoadsItsPictureAndRows) {
  KeyboardEditor editor;
  editor.window().runCommand(Command::OptionKeyboard);
  editor.app->settings().keyboardType = 1;
  editor.app->inputCommands().keyboardTypeChanged();
  editor.click(columnMiddle(1, 12), middleOf(1));  // the @ key of the 106 board: บ
  ASSERT_TRUE(editor.textBecomes("\xBA"));
  EXPECT_TRUE(editor.messages.shown.empty());
}

TEST(OnScreenKeyboardWindow, AMissingPictureIsToldAndTheKeysStillType) {
  StartedEditor editor(QuietIni, "", 0, StartedEditor::Keys::Delivered);
  editor.window().runCommand(Command::OptionKeyboard);
  ASSERT_EQ(editor.messages.shown.size(), 1u);
  EXPECT_EQ(editor.messages.shown[0].text,
            "キーボードのイメージファイル \"/nonexistent-program-dir/101KBD.BMP\" が見つかりません。");
  auto* kbd = editor.window().findChild<OnScreenKeyboardWindow*>("OnScreenKbd");
  ASSERT_NE(kbd, nullptr);
  EXPECT_TRUE(kbd->isVisible());
  QLabel* image = kbd->picture();
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(columnMiddle(2, 4), middleOf(2)) - image->pos());
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor.edit().text() == "\xA1\r\n"; }, waitDeadlineMs()));
}

// The settings loader shows it at start, then puts it where it was saved.
TEST(OnScreenKeyboardWindow, StartsShownAtItsSavedPlace) {
  std::string ini = QuietIni;
  ini.insert(ini.find("WindowPos"), "OnScreenKeyboard=YES\r\nKeyboardPos=3000 4500 5310 1830\r\n");
  KeyboardEditor editor(ini);
  OnScreenKeyboardWindow* kbd = editor.keyboard();
  ASSERT_NE(kbd, nullptr);
  EXPECT_TRUE(kbd->isVisible());
  EXPECT_TRUE(editor.window().action(Command::OptionKeyboard)->isChecked());
  EXPECT_EQ(kbd->frameGeometry().topLeft(), QPoint(200, 300));
}

}  // namespace
}  // namespace koraven::app::test
