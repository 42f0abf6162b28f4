// Every access key (Alt and the underlined letter) of every window of the started editor, pressed
// as a real key: each reaches the control it names or presses it, and a dialog's or tool
// window's own keys come before the editor's menus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/environment_dialog.h"
#include "app/page_layout_dialog.h"
#include "app/print_dialog.h"
#include "app/search_dialog.h"
#include "app_fixture.h"
#include "modal_dialog.h"
#include "preview_fixture.h"

namespace koraven::app {
namespace {

using program::Command;
using test::StartedEditor;

enum class Reach {
  Focus,    // the named control gets the keyboard focus
  Press,    // the named button is pressed (clicked)
  Menu,     // the menu of that title opens
  Nothing,  // no control of the window carries the key (a hidden one does): nothing happens
};

struct AccessKey {
  Qt::Key key;
  Reach reach;
  const char* target;  // a control's object name, or a menu's title
  // Runs while the key is pressed, for a button that opens a window of its own.
  std::function<void()> whilePressed = {};
};

std::string keyName(Qt::Key key) { return QKeySequence(Qt::AltModifier | key).toString().toStdString(); }

// Presses the row's key where the keyboard is, as a user would, and checks what it reached.
void pressAccessKey(QWidget& window, const AccessKey& row) {
  SCOPED_TRACE(window.objectName().toStdString() + ": " + keyName(row.key) + " -> " + row.target);
  QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
  auto* button = row.reach == Reach::Press ? window.findChild<QAbstractButton*>(row.target) : nullptr;
  auto* control = row.reach == Reach::Focus ? window.findChild<QWidget*>(row.target) : nullptr;
  if (row.reach == Reach::Press) {
    ASSERT_NE(button, nullptr);
  } else if (row.reach == Reach::Focus) {
    ASSERT_NE(control, nullptr);
  }
  std::unique_ptr<QSignalSpy> clicked(button ? new QSignalSpy(button, &QAbstractButton::clicked) : nullptr);
  if (row.whilePressed) row.whilePressed();
  QTest::keyClick(at, row.key, Qt::AltModifier);
  const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
  switch (row.reach) {
    case Reach::Focus:
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 2000))
          << "the focus is on "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
      break;
    case Reach::Press:
      EXPECT_TRUE(QTest::qWaitFor([&] { return clicked->count() == 1; }, 2000)) << "not pressed";
      break;
    case Reach::Menu:
      EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 2000)) << "no menu opened";
      break;
    case Reach::Nothing:
      // A button the key pressed would be down at once.
      QTest::qWait(0);
      for (QAbstractButton* any : window.findChildren<QAbstractButton*>())
        EXPECT_FALSE(any->isDown()) << any->objectName().toStdString() << " was pressed";
      break;
  }
  if (QMenu* menu = openMenu()) {
    EXPECT_EQ(row.reach, Reach::Menu) << "the menu " << menu->title().toStdString() << " opened";
    if (row.reach == Reach::Menu) {
      EXPECT_EQ(menu->title(), QString::fromUtf8(row.target));
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
  }
}

void pressAll(QWidget& window, const std::vector<AccessKey>& rows) {
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000));
  for (const AccessKey& row : rows) pressAccessKey(window, row);
}

TEST(AccessKeys, TheEditorsMenus) {
  StartedEditor editor;
  pressAll(editor.window(), {{Qt::Key_F, Reach::Menu, "ファイル(&F)"},
                             {Qt::Key_E, Reach::Menu, "編集(&E)"},
                             {Qt::Key_S, Reach::Menu, "検索(&S)"},
                             {Qt::Key_O, Reach::Menu, "オプション(&O)"},
                             {Qt::Key_H, Reach::Menu, "ヘルプ(&H)"}});
}

// The find window stands beside the editor and lets the editor's shortcuts through; its own
// access keys come first (Alt+F is "次を検索(&F)", not the File menu), the editor's other menus
// still open from it.
TEST(AccessKeys, TheFindWindowsOwnKeysComeBeforeTheEditorsMenus) {
  StartedEditor editor;
  editor.app->commands().run(Command::SearchReplace);
  auto* find = editor.window().findChild<SearchDialog*>("SearchDialog");
  ASSERT_NE(find, nullptr);
  pressAll(*find, {{Qt::Key_W, Reach::Focus, "ReplaceText"},
                   {Qt::Key_N, Reach::Focus, "SearchText"},
                   {Qt::Key_C, Reach::Press, "MatchCase"},
                   {Qt::Key_U, Reach::Press, "Upward"},
                   {Qt::Key_D, Reach::Press, "Downward"},
                   {Qt::Key_F, Reach::Press, "FindButton"},
                   {Qt::Key_R, Reach::Press, "ReplaceButton"},
                   {Qt::Key_A, Reach::Press, "ReplaceAllButton"},
                   {Qt::Key_E, Reach::Menu, "編集(&E)"}});
  EXPECT_TRUE(find->matchCase());
  EXPECT_TRUE(find->downward());

  editor.app->commands().run(Command::SearchFind);  // the same window in find mode
  pressAll(*find, {{Qt::Key_F, Reach::Press, "FindButton"},
                   {Qt::Key_R, Reach::Nothing, "the hidden ReplaceButton"},
                   {Qt::Key_A, Reach::Nothing, "the hidden ReplaceAllButton"},
                   {Qt::Key_W, Reach::Nothing, "the hidden ReplaceText"}});
}

TEST(AccessKeys, TheOptionsDialog) {
  StartedEditor editor;
  test::inModalDialog<EnvironmentDialog>(
      [&] { editor.app->commands().run(Command::OptionKey); },
      [&](EnvironmentDialog& d) {
        // A frame's key goes to its chosen option button, or its first control.
        pressAll(d, {{Qt::Key_K, Reach::Focus, "opKbd0"},
                     {Qt::Key_C, Reach::Focus, "ShiftCheck"},
                     {Qt::Key_T, Reach::Focus, "opTransferMode2"},
                     {Qt::Key_A, Reach::Press, "AutoTransferCheck"},
                     {Qt::Key_D, Reach::Press, "EraseOriginalCheck"},
                     {Qt::Key_P, Reach::Focus, "ckPasteShift0"},
                     {Qt::Key_W, Reach::Press, "WordWrapCheck"},
                     {Qt::Key_U, Reach::Press, "UseThaiTrueTypeCheck"},
                     {Qt::Key_R, Reach::Press, "ckRedrawAlways"},
                     {Qt::Key_H, Reach::Press, "HelpButton"}});
        QTest::keyClick(&d, Qt::Key_Escape);
      });
}

TEST(AccessKeys, ThePageLayoutDialog) {
  StartedEditor editor;
  test::firstStartPageLayout(editor.app->settings());
  test::inModalDialog<PageLayoutDialog>(
      [&] { editor.app->commands().run(Command::FilePageLayout); },
      [&](PageLayoutDialog& d) {
        const auto closePreview = [] {
          test::whenPreviewShows("", [](PreviewDialog& p) { QTest::keyClick(&p, Qt::Key_Escape); });
        };
        pressAll(d, {{Qt::Key_L, Reach::Focus, "MarginLeft"},
                     {Qt::Key_T, Reach::Focus, "MarginTop"},
                     {Qt::Key_R, Reach::Focus, "MarginRight"},
                     {Qt::Key_B, Reach::Focus, "MarginBottom"},
                     {Qt::Key_G, Reach::Focus, "GutterBox"},
                     {Qt::Key_S, Reach::Focus, "LineSpaceBox"},
                     {Qt::Key_A, Reach::Focus, "ParagraphBox"},
                     {Qt::Key_H, Reach::Focus, "HeaderText"},
                     {Qt::Key_F, Reach::Focus, "FooterText"},
                     {Qt::Key_E, Reach::Press, "HelpButton"},
                     {Qt::Key_P, Reach::Press, "PreviewButton", closePreview}});
        QTest::keyClick(&d, Qt::Key_Escape);
      });
}

TEST(AccessKeys, ThePrintDialog) {
  StartedEditor editor;
  test::inModalDialog<PrintDialog>([&] { editor.app->commands().run(Command::FilePrint); },
                                   [&](PrintDialog& d) {
                                     pressAll(d, {{Qt::Key_P, Reach::Press, "SpecifyPage"},
                                                  {Qt::Key_F, Reach::Focus, "FromPage"},
                                                  {Qt::Key_T, Reach::Focus, "ToPage"},
                                                  {Qt::Key_C, Reach::Focus, "Copies"},
                                                  {Qt::Key_A, Reach::Press, "AllPages"}});
                                     QTest::keyClick(&d, Qt::Key_Escape);
                                   });
}

TEST(AccessKeys, ThePrintPreviewsMenus) {
  StartedEditor editor;
  test::firstStartPageLayout(editor.app->settings());
  bool shown = false;
  test::whenPreviewShows("", [&](PreviewDialog& p) {
    shown = true;
    pressAll(p, {{Qt::Key_Z, Reach::Menu, "ズーム(&Z)"}, {Qt::Key_P, Reach::Menu, "ページ(&P)"}});
    QTest::keyClick(&p, Qt::Key_Escape);
  });
  editor.app->commands().run(Command::FilePrintPreview);
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace koraven::app
