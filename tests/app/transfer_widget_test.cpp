// The text transfer in the real editor window: locked while it runs, the cancel means, wind-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <functional>
#include <string>

#include "app/picture_button.h"
#include "app/search_dialog.h"
#include "app_fixture.h"
#include "program/command_table.h"

namespace koraven::app {
namespace {

using program::Command;
using program::ToolButton;
using test::StartedEditor;

constexpr platform::WindowId Destination = 0x4e0001;

std::string withTransfer(const std::string& lines) {
  std::string ini = test::QuietIni;
  const std::string key = "DestinationPasteKey=CTRL+V\r\n";
  ini.insert(ini.find(key) + key.size(), lines);
  return ini;
}

// A started editor whose destination the test plays: every wait of the transfer runs the real
// window events, then the step the test gives for that wait.
struct TransferEditor : StartedEditor {
  explicit TransferEditor(const std::string& transferLines) : StartedEditor(withTransfer(transferLines)) {
    desktop.active = mainId();
    desktop.onWait = [this] {
      QCoreApplication::processEvents();
      ++waitCount;
      if (onWait) onWait(waitCount);
    };
    edit().setText("\xCA\xC7\xD1\xCA\xB4\xD5\r\n");  // สวัสดี
  }
  platform::WindowId mainId() { return static_cast<platform::WindowId>(window().winId()); }
  QAction* action(Command c) { return window().action(c); }
  PictureButton* transferButton() { return window().button(ToolButton::TransferButton); }
  // The key goes where a real one would: the focus widget, else the active window.
  void pressKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, key);
  }
  void pressEscape() { pressKey(Qt::Key_Escape); }

  int waitCount = 0;
  std::function<void(int)> onWait;
};

// What the window looks like while the transfer waits for its destination.
void expectLocked(TransferEditor& editor, SearchDialog* find) {
  for (const program::CommandSpec& item : program::commandTable()) {
    SCOPED_TRACE(std::string(item.name));
    EXPECT_EQ(editor.action(item.id)->isEnabled(), item.id == Command::EditTransfer);
  }
  for (const program::MenuSpec& menu : program::menuTable()) {
    SCOPED_TRACE(std::string(menu.name));
    EXPECT_EQ(editor.window().menu(menu.id)->menuAction()->isEnabled(), menu.id == program::Menu::Edit);
  }
  for (const program::ToolButtonSpec& button : program::toolButtonTable()) {
    SCOPED_TRACE(std::string(button.name));
    EXPECT_EQ(editor.window().button(button.id)->isEnabled(), button.id == ToolButton::TransferButton);
  }
  EXPECT_FALSE(editor.edit().isEnabled());
  if (find) {
    EXPECT_FALSE(find->isEnabled());
  }
  EXPECT_TRUE(editor.window().isEnabled());
  EXPECT_EQ(editor.transferButton()->shownElement(), 2);
  EXPECT_EQ(editor.action(Command::EditTransfer)->text(), QString::fromUtf8("テキスト転送の中止(&N)"));
  EXPECT_EQ(editor.window().windowTitle(), QString::fromUtf8("転送先のｳｨﾝﾄﾞｳをｸﾘｯｸしてください (ESC:中止)"));
  EXPECT_EQ(editor.window().property("helpContext").toInt(), 11);
  EXPECT_TRUE(editor.app->state().transferInProgress);
}

void expectUnlocked(TransferEditor& editor, SearchDialog* find, const QString& caption) {
  for (const program::CommandSpec& item : program::commandTable()) {
    SCOPED_TRACE(std::string(item.name));
    EXPECT_TRUE(editor.action(item.id)->isEnabled());
  }
  for (const program::ToolButtonSpec& button : program::toolButtonTable())
    EXPECT_TRUE(editor.window().button(button.id)->isEnabled()) << button.name;
  EXPECT_TRUE(editor.edit().isEnabled());
  if (find) {
    EXPECT_TRUE(find->isEnabled());
  }
  EXPECT_EQ(editor.transferButton()->shownElement(), 1);
  EXPECT_EQ(editor.action(Command::EditTransfer)->text(), QString::fromUtf8("テキストの転送(&N)"));
  EXPECT_EQ(editor.window().windowTitle(), caption);
  EXPECT_EQ(editor.window().property("helpContext").toInt(), 0);
  EXPECT_FALSE(editor.app->state().transferInProgress);
}

TEST(TransferWindow, EveryCancelMeansWhileWaitingForTheDestinationLeavesAllAsItWas) {
  const std::pair<const char*, std::function<void(TransferEditor&)>> cancels[] = {
      {"ESC", [](TransferEditor& e) { e.pressEscape(); }},
      {"the menu item", [](TransferEditor& e) { e.action(Command::EditTransfer)->trigger(); }},
      {"Ctrl+T", [](TransferEditor& e) { QTest::keyClick(&e.window(), Qt::Key_T, Qt::ControlModifier); }},
      {"the tool-bar button", [](TransferEditor& e) { QTest::mouseClick(e.transferButton(), Qt::LeftButton); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    TransferEditor editor("AutoTransfer=No\r\nEraseOriginal=Yes\r\n");
    const QString caption = editor.window().windowTitle();
    editor.onWait = [&](int wait) {
      if (wait == 2) cancel(editor);
    };
    QTest::keyClick(&editor.edit(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(editor.waitCount, 2);
    EXPECT_TRUE(editor.keys.sent.empty());
    EXPECT_EQ(editor.edit().text(), "\xCA\xC7\xD1\xCA\xB4\xD5\r\n");
    expectUnlocked(editor, nullptr, caption);
  }
}

TEST(TransferWindow, LockedWhileItWaitsAndEverythingEnabledAfterwardsEvenWhatWasNotBefore) {
  TransferEditor editor("AutoTransfer=No\r\nEraseOriginal=No\r\n");
  QTest::keyClick(&editor.edit(), Qt::Key_F, Qt::ControlModifier);  // the find window, open
  auto* find = editor.window().findChild<SearchDialog*>("SearchDialog");
  ASSERT_NE(find, nullptr);
  QApplication::setActiveWindow(&editor.window());
  editor.action(Command::EditUndo)->setEnabled(false);
  editor.window().button(ToolButton::UndoButton)->setEnabled(false);
  const QString caption = editor.window().windowTitle();
  editor.onWait = [&](int wait) {
    if (wait == 1) {
      expectLocked(editor, find);
      // F1 in the editor window meanwhile opens the transfer topic.
      QApplication::setActiveWindow(&editor.window());
      editor.pressKey(Qt::Key_F1);
      ASSERT_FALSE(editor.help.calls.empty());
      EXPECT_EQ(editor.help.calls.back().command, platform::help::Context);
      EXPECT_EQ(editor.help.calls.back().data, 11);
    }
    if (wait == 3) editor.desktop.active = Destination;  // the user clicks another program
  };
  editor.action(Command::EditTransfer)->trigger();
  ASSERT_GE(editor.waitCount, 3);
  EXPECT_EQ(editor.keys.sent, (std::vector<std::string>{"^(V)"}));
  expectUnlocked(editor, find, caption);
  EXPECT_EQ(editor.window().focusWidget(), &editor.edit());  // the keys go to the text again
}

TEST(TransferWindow, ClipboardModePutsTheWholeTextOnTheRealClipboardAndErasesIt) {
  TransferEditor editor("AutoTransfer=Yes\r\nEraseOriginal=Yes\r\n");
  const QString caption = editor.window().windowTitle();
  editor.onWait = [&](int) { editor.desktop.active = Destination; };  // the switch took effect
  QTest::mouseClick(editor.transferButton(), Qt::LeftButton);
  EXPECT_EQ(editor.keys.sent, (std::vector<std::string>{"%({TAB})", "^(V)", "%({TAB})"}));
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("สวัสดี\n"));
  EXPECT_EQ(editor.edit().text(), "");
  expectUnlocked(editor, nullptr, caption);
}

TEST(TransferWindow, KeystrokeModePointsAtTheButtonAndTypesTheSelectionOnly) {
  TransferEditor editor("AutoTransfer=Yes\r\nEraseOriginal=Yes\r\n");
  editor.app->settings().transferMode = settings::TransferKeystrokes;
  editor.edit().setSelStart(2);
  editor.edit().setSelLength(2);
  editor.onWait = [&](int) { editor.desktop.active = Destination; };
  editor.action(Command::EditTransfer)->trigger();
  EXPECT_EQ(editor.keys.sent, (std::vector<std::string>{"%({TAB})", "\xD1", "\xCA", "%({TAB})"}));
  const QPoint centre = editor.transferButton()->mapToGlobal(editor.transferButton()->rect().center());
  ASSERT_EQ(editor.desktop.pointerMoves.size(), 1u);
  EXPECT_NEAR(editor.desktop.pointerMoves[0].first, centre.x(), 1);
  EXPECT_NEAR(editor.desktop.pointerMoves[0].second, centre.y(), 1);
  EXPECT_EQ(editor.edit().text(), "\xCA\xC7\xB4\xD5\r\n");
}

TEST(TransferWindow, ClosingTheEditorWhileItWaitsSendsNothing) {
  TransferEditor editor("AutoTransfer=No\r\nEraseOriginal=Yes\r\n");
  editor.app->document().markSaved();  // no question before closing
  editor.onWait = [&](int wait) {
    if (wait == 1) editor.window().close();
    // Once our window has gone, another one is the active window.
    if (wait >= 1) editor.desktop.active = Destination;
  };
  editor.action(Command::EditTransfer)->trigger();
  EXPECT_FALSE(editor.window().isVisible());
  EXPECT_TRUE(editor.keys.sent.empty());
  EXPECT_EQ(editor.edit().text(), "\xCA\xC7\xD1\xCA\xB4\xD5\r\n");
  EXPECT_FALSE(editor.app->state().transferInProgress);
}

TEST(TransferWindow, EscapeOutsideATransferDoesNothing) {
  TransferEditor editor("AutoTransfer=Yes\r\nEraseOriginal=No\r\n");
  editor.pressEscape();
  EXPECT_EQ(editor.edit().text(), "\xCA\xC7\xD1\xCA\xB4\xD5\r\n");
  // Nor does it stop the next transfer.
  editor.onWait = [&](int) { editor.desktop.active = Destination; };
  editor.action(Command::EditTransfer)->trigger();
  EXPECT_EQ(editor.keys.sent, (std::vector<std::string>{"%({TAB})", "^(V)", "%({TAB})"}));
}

// What went is erased as one deletion: one undo brings the whole text back, whatever part went.
TEST(TransferWindow, EveryEraseIsOneUndoThatBringsTheTextBackWhole) {
  struct Case {
    const char* what;
    int16_t mode;
    int selStart, selLength;  // 0 length: the whole text
    int keysBeforeTheClick;   // keystroke mode: a click into the editor after that many keys; 0: none
    std::string textAfter;
  };
  const std::string text = "\xCA\xC7\xD1\xCA\xB4\xD5\r\n";
  const Case cases[] = {
      {"the whole text by the clipboard", settings::TransferClipboard, 0, 0, 0, ""},
      {"a selection by keystrokes", settings::TransferKeystrokes, 1, 3, 0, "\xCA\xB4\xD5\r\n"},
      {"the whole text by keystrokes, stopped by a click into the editor after two keys", settings::TransferKeystrokes,
       0, 0, 2, "\xD1\xCA\xB4\xD5\r\n"},
      {"stopped between a consonant and its vowel: the rest begins with the vowel", settings::TransferKeystrokes, 0, 0,
       3, "\xCA\xB4\xD5\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransferEditor editor("AutoTransfer=Yes\r\nEraseOriginal=Yes\r\n");
    editor.app->settings().transferMode = c.mode;
    editor.edit().setText(text);
    editor.edit().setSelStart(c.selStart);
    editor.edit().setSelLength(c.selLength);
    editor.onWait = [&](int) { editor.desktop.active = Destination; };
    if (c.keysBeforeTheClick > 0) {
      editor.system.onProcessEvents = [&] {
        if (editor.keys.sent.size() == static_cast<std::size_t>(c.keysBeforeTheClick) + 1) editor.desktop.active = editor.mainId();
      };
    }
    editor.action(Command::EditTransfer)->trigger();
    EXPECT_EQ(editor.edit().text(), c.textAfter);
    if (c.keysBeforeTheClick > 0) {
      EXPECT_EQ(editor.edit().selText(), c.textAfter);  // what did not go, for another try
    }
    // The box's own undo key (the menu's sends it through the key sender, a recording one here).
    QTest::keyClick(&editor.edit(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(editor.edit().text(), text);
  }
}

// The press cancels; its release comes when the transfer has ended, and must not start another.
TEST(TransferWindow, APressOnTheTransferButtonCancelsAndItsReleaseStartsNothing) {
  TransferEditor editor("AutoTransfer=No\r\nEraseOriginal=Yes\r\n");
  const QString caption = editor.window().windowTitle();
  editor.onWait = [&](int wait) {
    if (wait == 2) QTest::mousePress(editor.transferButton(), Qt::LeftButton);
    if (wait > 2) editor.desktop.active = Destination;  // a second transfer would go there
  };
  editor.action(Command::EditTransfer)->trigger();
  EXPECT_EQ(editor.waitCount, 2);
  expectUnlocked(editor, nullptr, caption);
  QTest::mouseRelease(editor.transferButton(), Qt::LeftButton);
  EXPECT_EQ(editor.waitCount, 2);
  EXPECT_TRUE(editor.keys.sent.empty());
  EXPECT_EQ(editor.edit().text(), "\xCA\xC7\xD1\xCA\xB4\xD5\r\n");
  expectUnlocked(editor, nullptr, caption);
}

// The user clicks the find window (disabled) while the editor waits for the destination: it
// becomes the active window, and ESC there cancels as in the editor's own window.
TEST(TransferWindow, EscapeInTheFindWindowCancelsWhileWaitingForTheDestination) {
  TransferEditor editor("AutoTransfer=No\r\nEraseOriginal=Yes\r\n");
  QTest::keyClick(&editor.edit(), Qt::Key_F, Qt::ControlModifier);
  auto* find = editor.window().findChild<SearchDialog*>("SearchDialog");
  ASSERT_NE(find, nullptr);
  QApplication::setActiveWindow(&editor.window());
  const QString caption = editor.window().windowTitle();
  editor.onWait = [&](int wait) {
    if (wait == 1) {
      QApplication::setActiveWindow(find);
      // The desktop sees a window of ours that takes no input.
      editor.desktop.active = static_cast<platform::WindowId>(find->winId());
      editor.desktop.disabled.insert(editor.desktop.active);
    }
    if (wait == 2) editor.pressEscape();
    if (wait > 20) editor.desktop.active = Destination;  // at last the user clicks another program
  };
  editor.action(Command::EditTransfer)->trigger();
  EXPECT_EQ(editor.waitCount, 2);
  EXPECT_TRUE(editor.keys.sent.empty());
  EXPECT_EQ(editor.edit().text(), "\xCA\xC7\xD1\xCA\xB4\xD5\r\n");
  QApplication::setActiveWindow(&editor.window());
  expectUnlocked(editor, find, caption);
}

}  // namespace
}  // namespace koraven::app
