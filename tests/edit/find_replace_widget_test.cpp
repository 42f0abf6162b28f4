// Find and replace through the real editor window and find window: real key events and clicks,
// Thai typed into the search boxes through the input engine, the messages recorded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../app/app_fixture.h"
#include "app/picture_button.h"
#include "app/search_dialog.h"
#include "platform/qt/byte_text_box.h"
#include "support/wait_deadline.h"

namespace koraven::edit {
namespace {

using koraven::test::waitDeadlineMs;

using app::SearchDialog;
using app::test::StartedEditor;
using program::Command;
using program::SearchMode;
using program::ToolButton;

const std::string NotFound = "指定された文字列がみつかりません。";

SearchDialog* findWindow(StartedEditor& editor) { return editor.window().findChild<SearchDialog*>("SearchDialog"); }

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(target, key, modifiers);
  QTest::qWait(0);
}

std::vector<std::string> messages(const StartedEditor& editor) {
  std::vector<std::string> out;
  for (const auto& m : editor.messages.shown) {
    EXPECT_EQ(m.flags, 48) << m.text;
    EXPECT_EQ(m.title, "Koraven");
    out.push_back(m.text);
  }
  return out;
}

int shownElement(StartedEditor& editor, ToolButton button) {
  return editor.window().button(button)->shownElement();
}

TEST(FindWindow, ThaiTypedIntoTheSearchTextFindsTheThaiInTheEditor) {
  StartedEditor editor;
  editor.edit().setText("\xA1\xD4 \xA2 \xA1\xD4");  // กิ ข กิ
  editor.edit().setSelStart(0);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("文字列の検索"));
  EXPECT_EQ(w->label1()->text(), QString::fromUtf8("検索する文字列(&N):"));
  EXPECT_FALSE(w->replaceBox()->isVisible());
  EXPECT_FALSE(w->replaceAllButton()->isVisible());
  EXPECT_FALSE(w->label2()->isVisible());
  EXPECT_TRUE(w->findButton()->isVisible());
  EXPECT_TRUE(w->downwardButton()->isChecked());
  EXPECT_FALSE(w->matchCaseBox()->isChecked());
  EXPECT_EQ(shownElement(editor, ToolButton::SearchButton), 2);
  EXPECT_EQ(editor.app->state().searchMode, SearchMode::Find);

  QTest::keyClicks(w->searchBox(), "db");  // d b on the Thai layout: ก ิ
  EXPECT_EQ(w->searchBox()->text(), "\xA1\xD4");
  QTest::keyClick(w->searchBox(), 'b');  // a second upper vowel is refused
  EXPECT_EQ(w->searchBox()->text(), "\xA1\xD4");
  EXPECT_EQ(editor.system.beeps, 1);

  QTest::mouseClick(w->findButton(), Qt::LeftButton);
  EXPECT_EQ(editor.edit().selStart(), 0);
  EXPECT_EQ(editor.edit().selText(), "\xA1\xD4");
  QTest::mouseClick(w->findButton(), Qt::LeftButton);
  EXPECT_EQ(editor.edit().selStart(), 5);
  EXPECT_TRUE(editor.messages.shown.empty());
  QTest::mouseClick(w->findButton(), Qt::LeftButton);
  EXPECT_EQ(messages(editor), std::vector{NotFound});
  EXPECT_EQ(editor.edit().selStart(), 5);

  // Upward from there finds the first one again; F3 finds without the window.
  QTest::mouseClick(w->upwardButton(), Qt::LeftButton);
  press(&editor.edit(), Qt::Key_F3);
  EXPECT_EQ(editor.edit().selStart(), 0);
  EXPECT_EQ(editor.edit().selLength(), 2);
}

TEST(FindWindow, ReplaceAndReplaceAllThroughTheButtons) {
  StartedEditor editor;
  editor.edit().setText("cat Cat cat CAT");
  editor.edit().setSelStart(0);
  press(&editor.edit(), Qt::Key_H, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("文字列の置換"));
  EXPECT_EQ(w->label1()->text(), QString::fromUtf8("置換前の文字列(&N):"));
  EXPECT_EQ(w->label2()->text(), QString::fromUtf8("置換後の文字列(&W):"));
  EXPECT_TRUE(w->replaceBox()->isVisible());
  EXPECT_TRUE(w->replaceButton()->isVisible());
  EXPECT_TRUE(w->replaceAllButton()->isVisible());
  EXPECT_EQ(shownElement(editor, ToolButton::ReplaceButton), 2);
  EXPECT_EQ(shownElement(editor, ToolButton::SearchButton), 1);

  press(w->searchBox(), Qt::Key_F10);  // the toggle key switches to Latin in the search box too
  QTest::keyClicks(w->searchBox(), "cat");
  QTest::keyClicks(w->replaceBox(), "dog");
  EXPECT_EQ(w->replaceBox()->text(), "dog");

  QTest::mouseClick(w->replaceButton(), Qt::LeftButton);  // finds the first, replaces nothing
  EXPECT_EQ(editor.edit().text(), "cat Cat cat CAT");
  QTest::mouseClick(w->replaceButton(), Qt::LeftButton);
  EXPECT_EQ(editor.edit().text(), "dog Cat cat CAT");
  EXPECT_EQ(editor.edit().selText(), "Cat");  // case ignored: the next one is selected

  QTest::mouseClick(w->matchCaseBox(), Qt::LeftButton);
  QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);  // "Cat" is not "cat" now: it finds one first
  EXPECT_EQ(editor.edit().text(), "dog Cat dog CAT");
  EXPECT_EQ(messages(editor), std::vector<std::string>{"文末まで置換しました。"});
  EXPECT_TRUE(editor.app->document().modified());

  editor.messages.shown.clear();
  QTest::mouseClick(w->matchCaseBox(), Qt::LeftButton);
  QTest::mouseClick(w->upwardButton(), Qt::LeftButton);
  editor.edit().setSelStart(editor.edit().textLength());
  QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);
  EXPECT_EQ(editor.edit().text(), "dog dog dog dog");
  EXPECT_EQ(messages(editor), std::vector<std::string>{"文頭まで置換しました。"});
}

// As in any dialog, a box reached by Tab, Shift+Tab or its label's mnemonic has its whole text
// selected, so what is typed replaces it.
TEST(FindWindow, ABoxReachedByTabOrItsMnemonicIsTypedOver) {
  StartedEditor editor;
  press(&editor.edit(), Qt::Key_H, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->searchBox(); }, waitDeadlineMs()));
  const auto typeHere = [](const char* keys) { QTest::keyClicks(QApplication::focusWidget(), keys); };
  const auto pressHere = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press(QApplication::focusWidget(), key, modifiers);
  };
  pressHere(Qt::Key_F10);  // Latin
  typeHere("find1");
  pressHere(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->replaceBox());
  typeHere("repl1");
  pressHere(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w->searchBox());
  typeHere("X");
  pressHere(Qt::Key_Tab);
  typeHere("Y");
  EXPECT_EQ(w->searchBox()->text(), "X");
  EXPECT_EQ(w->replaceBox()->text(), "Y");
  pressHere(Qt::Key_N, Qt::AltModifier);  // 置換前の文字列(&N)
  EXPECT_EQ(QApplication::focusWidget(), w->searchBox());
  typeHere("Z");
  EXPECT_EQ(w->searchBox()->text(), "Z");
  // A click puts the caret where it lands and selects nothing.
  QTest::mouseClick(w->replaceBox()->viewport(), Qt::LeftButton);
  EXPECT_EQ(w->replaceBox()->selLength(), 0);
}

// The find window belongs to the editor, but its boxes keep the standard editing keys: Ctrl+A
// selects the box's text, not the document's.
TEST(FindWindow, TheBoxesKeepTheStandardEditingKeys) {
  StartedEditor editor;
  editor.edit().setText("hello");
  editor.edit().setSelStart(1);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->searchBox(); }, waitDeadlineMs()));
  press(w->searchBox(), Qt::Key_F10);  // Latin
  QTest::keyClicks(w->searchBox(), "abc");
  press(w->searchBox(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(w->searchBox()->selLength(), 3);
  EXPECT_EQ(editor.edit().selLength(), 0);
  press(w->searchBox(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(w->searchBox()->text(), "");
  press(w->searchBox(), Qt::Key_V, Qt::ControlModifier);
  press(w->searchBox(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->searchBox()->text(), "abcabc");
  EXPECT_EQ(editor.edit().text(), "hello");
  // Shortcuts that are no editing key still reach the editor's menu (F3: find next).
  w->searchBox()->setText("l");
  press(w->searchBox(), Qt::Key_F3);
  EXPECT_EQ(editor.edit().selStart(), 2);
  EXPECT_EQ(editor.edit().selLength(), 1);
}

TEST(FindWindow, OneUndoTakesBackAWholeReplaceAll) {
  StartedEditor editor(app::test::QuietIni, "", 0, StartedEditor::Keys::Delivered);
  const std::string text = "ab ab ab\r\nab\r\n";
  editor.edit().setText(text);
  press(&editor.edit(), Qt::Key_H, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  w->searchBox()->setText("ab");
  w->replaceBox()->setText("\xA1");
  QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);
  EXPECT_EQ(editor.edit().text(), "\xA1 \xA1 \xA1\r\n\xA1\r\n");
  editor.window().activateWindow();
  QApplication::setActiveWindow(&editor.window());
  editor.edit().setFocus();
  press(&editor.edit(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor.edit().text() == text; }, waitDeadlineMs()));
}

// Every occurrence from the start replaced in one pass, replaced text never searched again;
// lastEnd is where the last replacement ends.
std::string replacedEverywhere(std::string text, const std::string& search, const std::string& replacement,
                               int& lastEnd) {
  for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size())) {
    text.replace(at, search.size(), replacement);
    lastEnd = static_cast<int>(at + replacement.size());
  }
  return text;
}

// Replace All on Thai text with replacements of other lengths and other marks: the editor holds
// and shows what the whole replaced text would be, and one undo brings the text back exactly.
TEST(FindWindow, AThaiReplaceAllIsTheWholeReplacedTextAndOneUndoTakesItBack) {
  // กิ่ง ขี้ กิน / กิ่งไม้ ขี้ กิ่ง, twenty times
  std::string text;
  for (int i = 0; i < 20; ++i)
    text += "\xA1\xD4\xE8\xA7 \xA2\xD5\xE9 \xA1\xD4\xB9\r\n\xA1\xD4\xE8\xA7\xE4\xC1\xE9 \xA2\xD5\xE9 \xA1\xD4\xE8\xA7\r\n";
  const struct {
    const char* name;
    std::string search, replacement;
  } cases[] = {
      {"a consonant and its vowel by a bare consonant", "\xA1\xD4", "\xBB"},
      {"a vowel and tone mark by others", "\xD5\xE9", "\xD6\xE8"},
      {"a consonant by one with a vowel of its own", "\xA1", "\xA4\xD3"},
      {"a tone mark left out", "\xE8", ""},
      {"the line breaks by spaces", "\r\n", " "},
      {"a space by a line break", " ", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedEditor editor(app::test::QuietIni, "", 0, StartedEditor::Keys::Delivered);
    editor.edit().setText(text);
    const QString shownBefore = editor.edit().toPlainText();
    press(&editor.edit(), Qt::Key_H, Qt::ControlModifier);
    SearchDialog* w = findWindow(editor);
    ASSERT_NE(w, nullptr);
    w->searchBox()->setText(c.search);
    w->replaceBox()->setText(c.replacement);
    QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);

    int caret = 0;
    const std::string replaced = replacedEverywhere(text, c.search, c.replacement, caret);
    EXPECT_EQ(editor.edit().text(), replaced);
    platform::qt::ByteTextBox whole;
    whole.setText(replaced);
    EXPECT_EQ(editor.edit().toPlainText(), whole.toPlainText());
    EXPECT_EQ(messages(editor), std::vector<std::string>{"文末まで置換しました。"});
    EXPECT_TRUE(editor.app->document().modified());
    // The caret after the last replacement.
    EXPECT_EQ(editor.edit().selStart(), caret);
    EXPECT_EQ(editor.edit().selLength(), 0);

    editor.window().activateWindow();
    QApplication::setActiveWindow(&editor.window());
    editor.edit().setFocus();
    press(&editor.edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.edit().text() == text; }, waitDeadlineMs()));
    EXPECT_EQ(editor.edit().toPlainText(), shownBefore);
  }
}

TEST(FindWindow, MenuAgainKeepsItOpenASecondToolBarClickClosesIt) {
  StartedEditor editor;
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(w->isVisible());

  app::PictureButton* search = editor.window().button(ToolButton::SearchButton);
  QTest::mouseClick(search, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(editor.app->state().searchMode, SearchMode::Closed);
  EXPECT_EQ(search->shownElement(), 1);
  EXPECT_EQ(shownElement(editor, ToolButton::ReplaceButton), 1);

  QTest::mouseClick(search, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(search->shownElement(), 2);
  // Replace while it shows find mode switches it in place.
  QTest::mouseClick(editor.window().button(ToolButton::ReplaceButton), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->replaceBox()->isVisible());
  EXPECT_EQ(findWindow(editor), w);
  EXPECT_EQ(search->shownElement(), 1);
  EXPECT_EQ(shownElement(editor, ToolButton::ReplaceButton), 2);
}

TEST(FindWindow, CloseButtonAndEscHideItAndItComesBackAsItWas) {
  StartedEditor editor;
  editor.edit().setText("abc");
  editor.edit().setSelStart(0);
  editor.edit().setSelLength(2);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->searchBox()->text(), "ab");  // the editor's selection
  QTest::mouseClick(w->upwardButton(), Qt::LeftButton);
  QTest::mouseClick(w->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(editor.app->state().searchMode, SearchMode::Closed);

  editor.edit().setSelStart(0);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(findWindow(editor), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->searchBox()->text(), "ab");
  EXPECT_EQ(w->searchBox()->selLength(), 2);  // fully selected, ready to be typed over
  EXPECT_TRUE(w->upwardButton()->isChecked());

  press(w->searchBox(), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(editor.app->state().searchMode, SearchMode::Closed);
  EXPECT_EQ(shownElement(editor, ToolButton::SearchButton), 1);

  // A close the program asks for itself, as when it shuts down, is not refused.
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->isVisible());
}

TEST(FindWindow, EnterInTheSearchTextFindsTheNextOccurrence) {
  StartedEditor editor;
  editor.edit().setText("x\xA1y\xA1");
  editor.edit().setSelStart(0);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  QTest::keyClicks(w->searchBox(), "d");
  press(w->searchBox(), Qt::Key_Return);
  EXPECT_EQ(editor.edit().selStart(), 1);
  EXPECT_EQ(w->searchBox()->text(), "\xA1");  // a single-line box takes no line break
  press(w->searchBox(), Qt::Key_Return);
  EXPECT_EQ(editor.edit().selStart(), 3);
}

TEST(FindWindow, HiddenWhileTheEditorIsMinimisedAndBackAfterRestore) {
  StartedEditor editor;
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  editor.window().showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, waitDeadlineMs()));
  EXPECT_EQ(editor.app->state().searchMode, SearchMode::Find);
  editor.window().showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }, waitDeadlineMs()));

  // Closed before minimising: it stays away.
  QTest::mouseClick(w->closeButton(), Qt::LeftButton);
  editor.window().showMinimized();
  QTest::qWait(0);
  editor.window().showNormal();
  QTest::qWait(0);
  editor.window().resize(600, 400);
  QTest::qWait(0);
  EXPECT_FALSE(w->isVisible());
}

TEST(FindWindow, BoxesShowTheEditFontAtMostTwentyPoints) {
  StartedEditor editor;
  editor.window().setEditFont({"Loma", 36, true});
  press(&editor.edit(), Qt::Key_H, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->searchBox()->boxFont(), (platform::ControlFont{"Loma", 20, true}));
  EXPECT_EQ(w->replaceBox()->boxFont(), (platform::ControlFont{"Loma", 20, true}));

  // The font command while the window is open: the boxes follow it.
  editor.fonts.screen = {"Loma", "Garuda"};
  editor.dialogs.fontAnswers.push_back(platform::ControlFont{"Garuda", 16});
  editor.window().runCommand(Command::OptionFont);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->searchBox()->boxFont().face == "Garuda"; }, waitDeadlineMs()));
  EXPECT_EQ(w->replaceBox()->boxFont(), (platform::ControlFont{"Garuda", 16}));
}

TEST(FindWindow, FirstPlacedBesideTheEditorLevelWithTheEditBox) {
  StartedEditor editor;
  editor.window().move(100, 120);
  QTest::qWait(0);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  SearchDialog* w = findWindow(editor);
  ASSERT_NE(w, nullptr);
  const QRect editorFrame = editor.window().frameGeometry();
  // Caption 20 + menu 20 - border 1 + frame 4 + tool bar 30 + 1 (the fake system metrics).
  EXPECT_EQ(w->pos(), QPoint(editorFrame.right() + 1, editorFrame.top() + 74));

  // Placed once: after closing, moving it and opening again it stays where the user left it.
  w->move(10, 10);
  QTest::mouseClick(w->closeButton(), Qt::LeftButton);
  press(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(w->pos(), QPoint(10, 10));
}

}  // namespace
}  // namespace koraven::edit
