// F1 in the editor as the user meets it: an open menu is closed before the help opens, and the
// keyboard goes back to the edit box, not to the menu bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app_fixture.h"
#include "support/wait_deadline.h"

namespace koraven::app {
namespace {

using koraven::test::waitDeadlineMs;

using test::StartedEditor;

// Where the keyboard delivers a key now: an open menu, else the focused widget of the active
// window.
QWidget* keyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = keyboardTarget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key, modifiers);
}

// Another window takes the activation (as the help window does) and gives it back.
void switchAwayAndBack(QWidget& editorWindow) {
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, waitDeadlineMs()));
  other.close();
  editorWindow.activateWindow();
  QApplication::setActiveWindow(&editorWindow);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editorWindow; }, waitDeadlineMs()));
}

TEST(HelpKey, F1InAnOpenMenuClosesItAndTheEditBoxKeepsTheKeyboard) {
  StartedEditor editor;
  const std::string before = editor.edit().text();
  press(Qt::Key_E, Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "Alt+E opens the Edit menu";
  EXPECT_EQ(menu->property("helpTopic").toInt(), 4);

  press(Qt::Key_F1);
  ASSERT_FALSE(editor.help.calls.empty());
  EXPECT_EQ(editor.help.calls.back().command, platform::help::Context);
  EXPECT_EQ(editor.help.calls.back().data, 4);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu is closed before the help opens";
  EXPECT_EQ(QApplication::focusWidget(), &editor.edit());

  switchAwayAndBack(editor.window());
  EXPECT_EQ(QApplication::focusWidget(), &editor.edit());
  // "s" is the Search menu's mnemonic: it must type, not open a menu.
  press(Qt::Key_D);
  press(Qt::Key_S);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(editor.edit().text().size(), before.size() + 2) << "both letters reached the edit box";
}

TEST(HelpKey, F1WhileTheMenuBarIsHighlightedGivesTheKeyboardBack) {
  StartedEditor editor;
  press(Qt::Key_E, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  // Esc closes the menu but leaves its title highlighted, the menu bar holding the keyboard.
  press(Qt::Key_Escape);
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  ASSERT_NE(qobject_cast<QMenuBar*>(QApplication::focusWidget()), nullptr);

  press(Qt::Key_F1);
  ASSERT_FALSE(editor.help.calls.empty());
  EXPECT_EQ(QApplication::focusWidget(), &editor.edit());
  press(Qt::Key_S);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
}  // namespace koraven::app
