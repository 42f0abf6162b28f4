// The editor window as the user meets it: menus, captions, shortcuts, tool bar, layout, rules.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "app/other_dialog.h"
#include "app/picture_button.h"
#include "app/tool_bar_art.h"
#include "app_fixture.h"
#include "support/wait_deadline.h"

namespace koraven::app {
namespace {

using koraven::test::waitDeadlineMs;

using test::StartedEditor;

// Drives a complete editor window through its menus, buttons, keys and commands, and compares the
// result with expectations written out by hand. The rows of this type are such a list, kept apart
// from the program's own command table so that a wrong entry there cannot confirm itself. Each
// test starts its own editor, whose help, message, key, printer and settings objects record what
// the program asked of them or are set to steer it. Steps that the window leaves to the event loop
// are waited for before they are checked.
struct ItemRow {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;
  int topic;
  bool separatorAfter;
};

// Every menu item as the user meets it, written out apart from the table the window is built from.
const ItemRow Items[] = {
    {"FileMenu", "FileNew", "新規作成(&N)", "Ctrl+N", 0, false},
    {"FileMenu", "FileOpen", "開く(&O)...", "Ctrl+O", 0, false},
    {"FileMenu", "FileSave", "上書き保存(&S)", "Ctrl+S", 0, false},
    {"FileMenu", "FileSaveAs", "名前を付けて保存(&A)...", "", 0, true},
    {"FileMenu", "FilePageLayout", "ページ レイアウトの設定(&T)...", "", 8, false},
    {"FileMenu", "FilePrintPreview", "印刷プレビュー(&V)...", "", 9, false},
    {"FileMenu", "FilePrint", "印刷(&P)...", "Ctrl+P", 10, true},
    {"FileMenu", "FileExit", "Koravenの終了(&X)", "", 0, false},
    {"EditMenu", "EditUndo", "元に戻す(&U)", "Ctrl+Z", 0, true},
    {"EditMenu", "EditCut", "切り取り(&T)", "Ctrl+X", 0, false},
    {"EditMenu", "EditCopy", "コピー(&C)", "Ctrl+C", 0, false},
    {"EditMenu", "mnCopyKeymap", "Lumaset用コードとしてコピー(&K)", "Ctrl+K", 0, false},
    {"EditMenu", "mnCopyTIS", "TISコードとしてコピー(&I)", "Ctrl+I", 0, false},
    {"EditMenu", "EditCopyAll", "すべてをコピー(&Y)", "F2", 0, false},
    {"EditMenu", "EditPaste", "貼り付け(&P)", "Ctrl+V", 0, false},
    {"EditMenu", "mnPasteKeymap", "Lumaset用コードを貼り付け(&E)", "Ctrl+E", 0, false},
    {"EditMenu", "EditDelete", "削除(&L)", "Ctrl+D", 0, true},
    {"EditMenu", "EditSelectAll", "すべての範囲を選択(&A)", "Ctrl+A", 0, false},
    {"EditMenu", "EditDateTime", "時刻と日付の挿入(&D)", "F5", 0, true},
    {"EditMenu", "EditPseudoWYSIWYG", "印刷幅に編集ウィンドウを合わせる(&J)", "", 0, false},
    {"EditMenu", "EditRedraw", "編集画面の再描画(&W)", "Ctrl+W", 0, false},
    {"EditMenu", "EditTransfer", "テキストの転送(&N)", "Ctrl+T", 11, true},
    {"EditMenu", "EditThai", "タイ語入力(&T)", "", 13, false},
    {"SearchMenu", "SearchFind", "文字列の検索(&F)...", "Ctrl+F", 0, false},
    {"SearchMenu", "SearchNext", "次を検索(&N)", "F3", 0, false},
    {"SearchMenu", "SearchReplace", "文字列の置換(&R)...", "Ctrl+H", 0, false},
    {"OptionMenu", "OptionFont", "フォントの指定(&F)...", "", 0, false},
    {"OptionMenu", "OptionKey", "環境設定(&E)...", "", 12, true},
    {"OptionMenu", "OptionToolbar", "ツール バーの表示(&T)", "", 0, false},
    {"OptionMenu", "OptionKeyboard", "キーボードの表示(&K)", "", 13, true},
    {"OptionMenu", "OptionSave", "現在の設定を保存(&S)", "", 0, false},
    {"HelpMenu", "HelpContents", "目次(&C)", "", 0, false},
    {"HelpMenu", "HelpSearch", "キーワードで検索(&S)...", "", 0, false},
    {"HelpMenu", "HelpHelp", "ヘルプの使い方(&H)", "", 0, true},
    {"HelpMenu", "HelpAbout", "Koravenについて(&A)...", "", 0, false},
};

TEST(EditorWindow, MenusCarryCaptionsShortcutsTopicsAndSeparators) {
  StartedEditor editor;
  MainWindow& w = editor.window();
  const std::pair<const char*, const char*> menus[] = {
      {"FileMenu", "ファイル(&F)"}, {"EditMenu", "編集(&E)"}, {"SearchMenu", "検索(&S)"},
      {"OptionMenu", "オプション(&O)"}, {"HelpMenu", "ヘルプ(&H)"}};
  // The order counts here: the menus are compared by position in the bar, while the items below
  // are found by object name.
  const QList<QAction*> bar = w.menuBar()->actions();
  ASSERT_EQ(bar.size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(menus[i].first);
    EXPECT_EQ(bar[i]->menu()->objectName(), menus[i].first);
    EXPECT_EQ(bar[i]->text(), QString::fromUtf8(menus[i].second));
  }
  for (const ItemRow& row : Items) {
    SCOPED_TRACE(row.name);
    QAction* item = w.findChild<QAction*>(row.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(row.caption));
    // The portable form keeps the comparison independent of translated key names; an item without
    // a shortcut gives an empty string.
    EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), row.shortcut);
    // A property that was not set reads as 0, so topic 0 also covers items that carry no topic at
    // all.
    EXPECT_EQ(item->property("helpTopic").toInt(), row.topic);
    const QList<QAction*> entries = w.menuBar()->findChild<QMenu*>(row.menu)->actions();
    const auto at = entries.indexOf(item);
    ASSERT_GE(at, 0);
    // Only the entry directly after the item counts, and the bound check makes the last item of a
    // menu count as having none. FileSaveAs must be followed by a separator, while FileExit, at
    // the end of its menu, must not.
    const bool separator = at + 1 < entries.size() && entries[at + 1]->isSeparator();
    EXPECT_EQ(separator, row.separatorAfter);
  }
  // The check marks right after start-up: Thai input and the tool bar are on, the on-screen
  // keyboard is off.
  EXPECT_TRUE(w.action(program::Command::EditThai)->isChecked());
  EXPECT_TRUE(w.action(program::Command::OptionToolbar)->isChecked());
  EXPECT_FALSE(w.action(program::Command::OptionKeyboard)->isChecked());
}

// The icon is for task lists, not for the first sight of the window: it comes once the window
// has been painted, as does any work given to wait for that, also work given afterwards.
TEST(EditorWindow, TheIconAndLaterWorkComeAfterTheFirstPaint) {
  StartedEditor editor;
  MainWindow& w = editor.window();
  // Waiting for the icon also makes sure that the first paint is over, so the work handed in below
  // arrives after it and tests the late case.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.windowIcon().isNull(); }, waitDeadlineMs()));
  for (int side : {16, 32, 48}) {
    SCOPED_TRACE(side);
    // Compared as rendered pixels at each size, since two icon objects cannot be compared for
    // equal pictures directly.
    EXPECT_EQ(w.windowIcon().pixmap(side).toImage(), programIcon().pixmap(side).toImage());
  }
  int runs = 0;
  w.afterFirstPaint([&] { ++runs; });
  EXPECT_EQ(runs, 0) << "the work runs from the event loop, not inside the call";
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, waitDeadlineMs()));
  // One more turn of the event loop, in which work queued twice by mistake would raise the count
  // to 2.
  QTest::qWait(0);
  EXPECT_EQ(runs, 1);
}

// A window shown minimised is not painted, yet what waits for its first paint comes.
TEST(EditorWindow, WorkForTheFirstPaintComesAlsoToAWindowShownMinimised) {
  StartedEditor editor;
  // A second window on the first editor's commands, state and system, because the started editor
  // has already shown its own. The work is handed in before showMinimized, so it has to wait for
  // the window.
  MainWindow other(editor.app->commands(), editor.app->state(), editor.system);
  int runs = 0;
  other.afterFirstPaint([&] { ++runs; });
  other.showMinimized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, waitDeadlineMs()));
}

TEST(EditorWindow, CaptionNamesTheDocument) {
  StartedEditor untitled;
  EXPECT_EQ(untitled.window().windowTitle(), QString::fromUtf8("Koraven - (無題)"));
  // A new document is not empty text: it holds one closing line break, and that alone does not
  // count as a change.
  EXPECT_EQ(untitled.edit().text(), "\r\n");
  EXPECT_FALSE(untitled.app->document().modified());
}

TEST(EditorWindow, ToolBarButtonsStandWhereTheyBelong) {
  StartedEditor editor;
  struct Place {
    const char* name;
    int left, top, width, height;
  } places[] = {{"LangSign", 4, 4, 22, 22},        {"KbdButton", 32, 6, 33, 18},
                {"NewButton", 80, 4, 25, 22},       {"OpenButton", 104, 4, 25, 22},
                {"SaveButton", 128, 4, 25, 22},     {"LayoutButton", 160, 4, 25, 22},
                {"PreviewButton", 184, 4, 25, 22},  {"PrintButton", 208, 4, 25, 22},
                {"UndoButton", 240, 4, 25, 22},     {"CutButton", 264, 4, 25, 22},
                {"CopyButton", 288, 4, 25, 22},     {"PasteButton", 312, 4, 25, 22},
                {"TransferButton", 344, 4, 25, 22}, {"SearchButton", 376, 4, 25, 22},
                {"ReplaceButton", 400, 4, 25, 22}};
  // Neighbours within a group overlap by one pixel: New covers 80 to 104 and Open begins at 104,
  // so they share a border column. A change to one left edge or width therefore shows in the seam
  // to the next button.
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    auto* b = editor.window().clientArea()->findChild<PictureButton*>(p.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->geometry(), QRect(p.left, p.top, p.width, p.height));
    EXPECT_FALSE(b->picture(1).isNull());
    EXPECT_FALSE(b->picture(2).isNull());
    // Element 1 is the raised picture and element 2 the pressed one; were they equal, pressing
    // would show nothing.
    EXPECT_NE(b->picture(1).toImage(), b->picture(2).toImage());
  }
  // Thai input is on after start-up: the sign shows its Thai picture.
  EXPECT_EQ(editor.window().button(program::ToolButton::LangSign)->shownElement(), 1);
  EXPECT_EQ(editor.window().button(program::ToolButton::NewButton)->shownElement(), 1);
  // The etched separator halfway between the keyboard button and the New button.
  EXPECT_EQ(editor.window().line(5)->x(), (32 + 33 + 80) / 2);
  // Integer division: the keyboard button ends at 32 + 33 = 65, and (65 + 80) / 2 is 72, so the
  // pair of lines stands at 72 and 73.
  EXPECT_EQ(editor.window().line(6)->x(), (32 + 33 + 80) / 2 + 1);
}

TEST(EditorWindow, ButtonsShowPressedWhileHeldAndRunTheirCommand) {
  StartedEditor editor;
  PictureButton* undo = editor.window().button(program::ToolButton::UndoButton);
  // Press and release are sent apart so that the held state can be seen in between. The command
  // shows its effect through the last key string sent.
  QTest::mousePress(undo, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(undo->shownElement(), 2);
  QTest::mouseRelease(undo, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(undo->shownElement(), 1);
  ASSERT_FALSE(editor.keys.sent.empty());
  EXPECT_EQ(editor.keys.sent.back(), "%{BACKSPACE}");

  // The keyboard button stays pressed while the keyboard is meant to be shown.
  PictureButton* kbd = editor.window().button(program::ToolButton::KbdButton);
  // A full click, so element 2 afterwards comes from the switched state and not from the mouse
  // being down. The second click has to bring back element 1.
  QTest::mouseClick(kbd, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(kbd->shownElement(), 2);
  EXPECT_TRUE(editor.window().action(program::Command::OptionKeyboard)->isChecked());
  QTest::mouseClick(kbd, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(kbd->shownElement(), 1);
  // A button whose command is not there yet does not stay pressed.
  PictureButton* transfer = editor.window().button(program::ToolButton::TransferButton);
  QTest::mousePress(transfer, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(transfer->shownElement(), 2);
  QTest::mouseRelease(transfer, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(transfer->shownElement(), 1);

  PictureButton* sign = editor.window().button(program::ToolButton::LangSign);
  QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(5, 5));
  // For this button the elements mean the input language, not pressed or raised: 1 while Thai
  // input is on, 2 once the click has turned it off. The menu item's check mark has to change with
  // it.
  EXPECT_EQ(sign->shownElement(), 2);
  EXPECT_FALSE(editor.window().action(program::Command::EditThai)->isChecked());
}

TEST(EditorWindow, LayoutFollowsTheToolBarSwitchAndTheWindowSize) {
  StartedEditor editor;
  MainWindow& w = editor.window();
  int hidden = 0, shown = 0;
  // The first hook counts requests to hide the tool windows, the second requests to show them
  // again; the third is left empty as this test does not need it.
  w.setToolWindowHooks({[&] { ++hidden; }, [&] { ++shown; }, {}});
  w.resize(500, 300);
  // Lets pending events run, so that the layout has followed the new size before it is measured.
  QTest::qWait(0);
  const QSize inner = w.clientArea()->size();
  // The edit box reaches one pixel past the left, right and bottom of the client area. With an
  // inner height of 200 it is 171 high and runs from 30 to 201. Sizes are taken from the client
  // area, not from the 500 x 300 asked for, because the menu bar takes its share.
  EXPECT_EQ(w.editArea()->geometry(), QRect(-1, 30, inner.width() + 2, inner.height() - 29));
  EXPECT_EQ(w.line(1)->width(), inner.width());
  // The line lies directly above the edit box, which begins at 30.
  EXPECT_EQ(w.line(3)->geometry().top(), 29);
  EXPECT_EQ(w.line(4)->x(), inner.width() - 1);

  w.runCommand(program::Command::OptionToolbar);
  EXPECT_FALSE(w.action(program::Command::OptionToolbar)->isChecked());
  // Without the tool bar the edit box reaches one pixel past all four sides: it starts at -1 and
  // is 2 larger than the client area in both directions.
  EXPECT_EQ(w.editArea()->geometry(), QRect(-1, -1, inner.width() + 2, inner.height() + 2));
  // The tool bar stays in place behind the edit box.
  EXPECT_EQ(w.button(program::ToolButton::NewButton)->geometry(), QRect(80, 4, 25, 22));
  w.runCommand(program::Command::OptionToolbar);
  EXPECT_EQ(w.editArea()->geometry().top(), 30);

  // Earlier resizes may already have called the show hook, so only the change from here on is
  // meaningful. The tiny window must hide the tool windows without showing them, and the larger
  // one must show them again.
  const int shownBefore = shown;
  w.resize(60, 120);
  QTest::qWait(0);
  EXPECT_GT(hidden, 0);
  EXPECT_EQ(shown, shownBefore);
  w.resize(400, 200);
  QTest::qWait(0);
  EXPECT_GT(shown, shownBefore);
}

// Clicks a menu item the way the user does: the menu open, the mouse on the item.
void clickMenuItem(MainWindow& w, program::Menu menu, program::Command command) {
  // The item's rectangle is in the menu's own coordinates, so the click goes to the menu and not
  // to the window. Waiting for the menu to appear comes first, and waiting for it to vanish lets
  // the caller check the result without a popup in the way. A failed ASSERT leaves only this
  // helper, not the calling test.
  QMenu* m = w.menu(menu);
  m->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return m->isVisible(); }, 5000));
  QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(w.action(command)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m->isVisible(); }, 5000));
}

// The tool bar's and the on-screen keyboard's switches: the program state changes, the check mark
// shows it, and the saved settings are the state, whichever way the user switched.
TEST(EditorWindow, ToolBarAndKeyboardSwitchesKeepStateCheckMarkAndSettingsTogether) {
  struct Switch {
    const char* name;
    program::Command command;
    const char* key;  // in KORAVEN.INI
    // Points at the state's flag for the switch. It is null for the on-screen keyboard, whose flag
    // lies one level deeper, in state.keyboard.shown, where a pointer to a ProgramState bool
    // member is not used.
    bool program::ProgramState::* flag;
  };
  using program::Command;
  using program::ProgramState;
  const Switch switches[] = {
      {"tool bar", Command::OptionToolbar, "DisplayToolbar", &ProgramState::toolbarShown},
      {"on-screen keyboard", Command::OptionKeyboard, "OnScreenKeyboard", nullptr},
  };
  // Each switch is tried each way, giving four runs, and each run has a fresh editor so that a
  // setting left over from one cannot help the next.
  const std::pair<const char*, std::function<void(MainWindow&, Command)>> ways[] = {
      {"the menu item", [](MainWindow& w, Command c) { clickMenuItem(w, program::Menu::Option, c); }},
      {"the command", [](MainWindow& w, Command c) { w.runCommand(c); }},
  };
  for (const Switch& sw : switches) {
    for (const auto& [way, flip] : ways) {
      SCOPED_TRACE(std::string(sw.name) + " through " + way);
      StartedEditor editor;
      ProgramState& state = editor.app->state();
      // Reads the live state on every call, so the same lambda serves before and after a flip.
      const auto on = [&] { return sw.flag ? state.*sw.flag : state.keyboard.shown; };
      QAction* item = editor.window().action(sw.command);
      const bool before = on();
      EXPECT_EQ(item->isChecked(), before);
      // Saves the settings and cuts the switch's own line out of the written text, from the key up
      // to the carriage return, for example "DisplayToolbar=Yes". A missing key gives an empty
      // string, which matches neither expected line.
      const auto saved = [&] {
        editor.window().runCommand(Command::OptionSave);
        const std::string text = editor.profile.text;
        const auto at = text.find(std::string(sw.key) + "=");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\r', at) - at);
      };
      const auto savedAs = [&](bool shown) { return std::string(sw.key) + (shown ? "=Yes" : "=No"); };
      // Saving before the first flip shows that the settings agree with the starting state, and
      // not only after a change.
      EXPECT_EQ(saved(), savedAs(before));

      flip(editor.window(), sw.command);
      EXPECT_EQ(on(), !before);
      EXPECT_EQ(item->isChecked(), !before);
      EXPECT_EQ(saved(), savedAs(!before));
      // What the window shows follows too.
      if (sw.flag) {
        // After one flip the expected state is !before: 30 leaves room for the tool bar, -1 lets
        // the edit box cover it.
        EXPECT_EQ(editor.edit().geometry().top(), !before ? 30 : -1);
      } else {
        EXPECT_EQ(editor.window().button(program::ToolButton::KbdButton)->shownElement(), !before ? 2 : 1);
      }

      // The second flip must undo the first in all places; a switch that only ever turned
      // something on or off would fail here.
      flip(editor.window(), sw.command);
      EXPECT_EQ(on(), before);
      EXPECT_EQ(item->isChecked(), before);
      EXPECT_EQ(saved(), savedAs(before));
    }
  }
}

TEST(EditorWindow, MenuShortcutsReachTheirCommandWhileTheEditBoxHasFocus) {
  StartedEditor editor;
  editor.edit().setText("abc\r\ndef\r\n");
  editor.edit().setFocus();
  QTest::keyClick(&editor.edit(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(editor.edit().selStart(), 0);
  // The line breaks count as two characters each: 3 + 2 + 3 + 2 = 10, so the selection covers the
  // whole text.
  EXPECT_EQ(editor.edit().selLength(), 10);
  QTest::keyClick(&editor.edit(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_FALSE(editor.keys.sent.empty());
  EXPECT_EQ(editor.keys.sent.back(), "%{BACKSPACE}");
  // Everything is still selected, yet the text is found unchanged at the end: in this set-up the
  // key string for cutting is recorded and not carried out on the edit box.
  QTest::keyClick(&editor.edit(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor.keys.sent.back(), "+{DEL}");
  QTest::keyClick(&editor.edit(), Qt::Key_W, Qt::ControlModifier);  // redraw
  EXPECT_EQ(editor.edit().text(), "abc\r\ndef\r\n");
  EXPECT_TRUE(editor.app->document().modified());
}

TEST(EditorWindow, RedrawAppendsTheLineEndAndMarksTheDocument) {
  StartedEditor editor;
  editor.edit().setText("\xA1\xD4 abc");
  // Clears the modified mark, so that the mark checked at the end can only come from the redraw.
  editor.app->document().markSaved();
  editor.edit().setSelStart(3);
  editor.window().runCommand(program::Command::EditRedraw);
  EXPECT_EQ(editor.edit().text(), "\xA1\xD4 abc\r\n");
  // Position 3 lies after the two Thai bytes and the space. The caret must stay there although the
  // text is written anew with a line end added.
  EXPECT_EQ(editor.edit().selStart(), 3);
  EXPECT_TRUE(editor.app->document().modified());
}

TEST(EditorWindow, DateAndTimeReplaceTheSelection) {
  StartedEditor editor;
  editor.edit().setText("[x]");
  // Selects just the x, so the brackets around it show that nothing outside the selection was
  // touched.
  editor.edit().setSelStart(1);
  editor.edit().setSelLength(1);
  editor.window().runCommand(program::Command::EditDateTime);
  const std::string text = editor.edit().text();
  // Two brackets and at least 16 characters of date and time. The check must be fatal, as the
  // lines below index into the text.
  ASSERT_GE(text.size(), 2u + 16u);
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.back(), ']');
  EXPECT_EQ(text.find('x'), std::string::npos);
  // Index 0 is the bracket, so exactly four characters stand between it and this slash.
  EXPECT_EQ(text[5], '/');
}

TEST(EditorWindow, TransferItemAndButtonFollowTheTransferMode) {
  for (const char* mode : {"0", "1", "2", ""}) {
    SCOPED_TRACE(mode);
    std::string ini = test::QuietIni;
    const std::string from = "TransferMode=2";
    // Needs the quiet settings to contain this exact entry: if it were absent, find would give
    // npos and replace would throw.
    ini.replace(ini.find(from), from.size(), std::string("TransferMode=") + mode);
    StartedEditor editor(ini);
    // Only modes 1 and 2 turn the transfer on; 0 and an empty value leave both the menu item and
    // the button disabled.
    const bool on = std::string(mode) == "1" || std::string(mode) == "2";
    EXPECT_EQ(editor.window().action(program::Command::EditTransfer)->isEnabled(), on);
    EXPECT_EQ(editor.window().button(program::ToolButton::TransferButton)->isEnabled(), on);
  }
}

TEST(EditorWindow, FirstStartOpensHelpAndWritesTheSettings) {
  // Empty settings text stands for a first start; the default text used for the later editor below
  // stands for a start with settings in place.
  StartedEditor first("");
  // The help opens once the event loop has shown the window.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !first.help.calls.empty(); }, waitDeadlineMs()));
  ASSERT_EQ(first.help.calls.size(), 1u);
  EXPECT_EQ(first.help.calls[0].command, platform::help::Contents);
  // The settings are written during start-up itself, without the user asking for a save.
  EXPECT_NE(first.profile.text.find("KeyboardType=101"), std::string::npos);
  EXPECT_NE(first.help.helpFile.find("/help/index.html"), std::string::npos);

  // With settings present, start-up must neither open the help nor write anything back.
  StartedEditor later;
  QCoreApplication::processEvents();  // where a queued help request would have run
  EXPECT_TRUE(later.help.calls.empty());
  EXPECT_TRUE(later.profile.writes.empty());
}

TEST(EditorWindow, SaveCurrentSettingsWritesTheWindowPlace) {
  StartedEditor editor;
  editor.window().runCommand(program::Command::OptionSave);
  EXPECT_NE(editor.profile.text.find("WindowPos="), std::string::npos);
  EXPECT_NE(editor.profile.text.find("FontName=Loma"), std::string::npos);
  // The on-screen keyboard has a place of its own to come back to, not a zero-sized one.
  EXPECT_NE(editor.profile.text.find("KeyboardPos="), std::string::npos);
  // The key alone is not enough: four zeros would bring the keyboard back with no size.
  EXPECT_EQ(editor.profile.text.find("KeyboardPos=0 0 0 0"), std::string::npos);
  // Counted from the attempts made so far, which places the failure inside the next save and past
  // its first write. One message is expected for the whole save, not one for each setting.
  editor.profile.failAtWrite = editor.profile.writeAttempts + 3;
  editor.window().runCommand(program::Command::OptionSave);
  ASSERT_EQ(editor.messages.shown.size(), 1u);
  EXPECT_EQ(editor.messages.shown[0].text, "KORAVEN.INI ファイルへの書き込みでエラーが発生しました");
}

TEST(EditorWindow, FitToPrintWidthNeedsAPrinter) {
  StartedEditor editor;
  // Without a printer the command asks a yes-or-no question. The answer No must leave the window's
  // frame exactly as it was.
  editor.printer.installed = false;
  editor.messages.answers = {platform::mb::IdNo};  // no PDF file instead
  const QRect before = editor.window().frameGeometry();
  editor.window().runCommand(program::Command::EditPseudoWYSIWYG);
  ASSERT_EQ(editor.messages.shown.size(), 1u);
  EXPECT_EQ(editor.messages.shown[0].flags, platform::mb::YesNo | platform::mb::IconExclamation);
  EXPECT_EQ(editor.window().frameGeometry(), before);

  editor.printer.installed = true;
  editor.window().runCommand(program::Command::EditPseudoWYSIWYG);
  // Paper width less margins and gutter, plus two frames and a scroll bar, in pixels.
  const double twips = 11906 - 0 * 56.6929 + (2 * 4 + 16) * 15.0;
  // 11906 + 24 * 15 = 12266 twips, and at 15 twips a pixel that is about 817.7. The tolerance of
  // one pixel accepts a width rounded either way, 817 or 818; the margin term is zero with these
  // settings.
  EXPECT_NEAR(editor.window().frameGeometry().width(), twips / 15.0, 1.0);
}

TEST(EditorWindow, AboutBoxNamesTheProductAndVersion) {
  StartedEditor editor;
  bool seen = false;
  // The checks run inside the modal dialog's event loop, so the timer has to be set before the
  // command opens the dialog. The flag shows afterwards that the callback really met the dialog.
  QTimer::singleShot(50, [&] {
    auto* about = qobject_cast<OtherDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    seen = true;
    EXPECT_EQ(about->windowTitle(), QString::fromUtf8("Koravenについて"));
    EXPECT_EQ(about->text1()->toPlainText(), "Koraven\n\nVersion 1.02");
    EXPECT_FALSE(about->text1()->isEnabled());
    EXPECT_EQ(about->text1()->x(), 56);
    // The About box needs neither the second text nor Cancel; the first is hidden, while the
    // button is only required to be disabled.
    EXPECT_TRUE(about->text2()->isHidden());
    EXPECT_FALSE(about->cancelButton()->isEnabled());
    QTest::mouseClick(about->okButton(), Qt::LeftButton);
  });
  editor.window().runCommand(program::Command::HelpAbout);
  EXPECT_TRUE(seen);
}

TEST(EditorWindow, HelpMenuAndF1ReachTheHelpEngine) {
  StartedEditor editor;
  editor.window().runCommand(program::Command::HelpContents);
  editor.window().runCommand(program::Command::HelpSearch);
  editor.window().runCommand(program::Command::HelpHelp);
  // With no context set on the window, F1 opens the contents, just as the menu item does.
  QTest::keyClick(&editor.edit(), Qt::Key_F1);
  ASSERT_EQ(editor.help.calls.size(), 4u);
  EXPECT_EQ(editor.help.calls[0].command, platform::help::Contents);
  EXPECT_EQ(editor.help.calls[1].command, platform::help::PartialKey);
  EXPECT_EQ(editor.help.calls[2].command, platform::help::HelpOnHelp);
  EXPECT_EQ(editor.help.calls[3].command, platform::help::Contents);
  // The property is read when the key is pressed: the same F1 now asks for topic 11 and passes the
  // number on as data.
  editor.window().setProperty("helpContext", 11);
  QTest::keyClick(&editor.edit(), Qt::Key_F1);
  ASSERT_EQ(editor.help.calls.size(), 5u);
  EXPECT_EQ(editor.help.calls[4].command, platform::help::Context);
  EXPECT_EQ(editor.help.calls[4].data, 11);
}

TEST(EditorWindow, ClosingQuitsTheHelp) {
  StartedEditor editor;
  // An untouched document closes without objection, so close returns true. Other help calls may
  // come earlier, but Quit has to be the last.
  EXPECT_TRUE(editor.window().close());
  ASSERT_FALSE(editor.help.calls.empty());
  EXPECT_EQ(editor.help.calls.back().command, platform::help::Quit);
}

}  // namespace
}  // namespace koraven::app

namespace koraven::app {
namespace {

// Every command a menu item or a button offers but no feature handles yet; a command that
// silently does nothing shows up here until its feature registers it.
TEST(EditorWindow, CommandsWithoutAHandlerAreExactlyTheseForNow) {
  StartedEditor editor;
  using enum program::Command;
  // The list is empty, so every offered command must have a handler. A new menu item or button
  // without one makes unhandled() return it and fails the test until it is handled or named here.
  const std::vector<program::Command> waiting{};
  EXPECT_EQ(editor.app->commands().unhandled(), waiting);
}

TEST(EditorWindow, ToolBarButtonsShowTheirMenuItemsCaptionAsTooltip) {
  StartedEditor editor;
  // The tooltip is the caption without its mnemonic and trailing dots: "開く(&O)..." becomes "開く".
  // The buttons chosen cover captions with and without dots.
  const std::pair<program::ToolButton, const char*> tips[] = {
      {program::ToolButton::NewButton, "新規作成"},    {program::ToolButton::OpenButton, "開く"},
      {program::ToolButton::SearchButton, "文字列の検索"}, {program::ToolButton::LangSign, "タイ語入力"},
      {program::ToolButton::KbdButton, "キーボードの表示"}};
  for (const auto& [button, tip] : tips) {
    SCOPED_TRACE(tip);
    EXPECT_EQ(editor.window().button(button)->toolTip(), QString::fromUtf8(tip));
  }
}

}  // namespace
}  // namespace koraven::app

namespace koraven::app {
namespace {

// A damaged place never overflows the pixel conversion and keeps the window on the screen.
TEST(EditorWindow, AnOutlandishSavedPlaceStaysOnTheScreen) {
  // The values fail in different ways. Even divided by 15, 40000000000 is 2666666666, more than
  // the 2147483647 an int can hold; sums of 1e308 can reach infinity; and nan makes every ordering
  // comparison false, so it can slip through a plain range check.
  for (const char* place : {"1e12 1e12 1e12 1e12", "0 0 40000000000 6000", "1e308 1e308 1e308 1e308",
                            "-1e308 -1e308 -1e308 -1e308", "nan nan nan nan"}) {
    SCOPED_TRACE(place);
    std::string ini = test::QuietIni;
    const std::string from = "WindowPos=1500 1500 9000 6000";
    ini.replace(ini.find(from), from.size(), std::string("WindowPos=") + place);
    StartedEditor editor(ini);
    const QRect frame = editor.window().frameGeometry();
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
    // The top left corner must lie on the screen and the size must not exceed it; the far edges
    // are not required to fit as well.
    EXPECT_LT(frame.left(), editor.system.screenWidth);
    EXPECT_LT(frame.top(), editor.system.screenHeight);
    EXPECT_GE(frame.width(), 1);
    EXPECT_LE(frame.width(), editor.system.screenWidth);
    EXPECT_LE(frame.height(), editor.system.screenHeight);
  }
}

}  // namespace
}  // namespace koraven::app
