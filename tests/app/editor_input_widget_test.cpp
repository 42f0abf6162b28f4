// Typing, the font command and start-up with damaged settings, through the real editor window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <QMenu>

#include "app/picture_button.h"
#include "app_fixture.h"
#include "support/temp_folder.h"
#include "support/wait_deadline.h"

namespace koraven::app {
namespace {

using koraven::test::waitDeadlineMs;

using test::StartedEditor;

// The quiet INI starts in Thai input with F10 as the toggle key. The keys d and b give the bytes
// A1 and D4, in front of the line end that an untitled document already holds.
TEST(EditorInput, TypedKeysBecomeThaiUntilTheToggleKey) {
  StartedEditor editor;
  platform::qt::ByteTextBox& edit = editor.edit();
  QTest::keyClicks(&edit, "db");
  EXPECT_EQ(edit.text(), "\xA1\xD4\r\n");
  EXPECT_TRUE(editor.app->document().modified());
  QTest::keyClick(&edit, 'b');  // an upper vowel may not follow an upper vowel
  // The refused key beeps once and stores nothing: the text checked further down has a single D4
  // before the Latin d.
  EXPECT_EQ(editor.system.beeps, 1);

  QTest::keyClick(&edit, Qt::Key_F10);
  // The menu check mark and the language button both show the input mode, so one toggle has to
  // update the two together.
  EXPECT_FALSE(editor.window().action(program::Command::EditThai)->isChecked());
  EXPECT_EQ(editor.window().button(program::ToolButton::LangSign)->shownElement(), 2);
  QTest::keyClicks(&edit, "d");
  // The literal is split because a hex escape takes every hex digit that follows; written in one
  // piece, the d would become part of the D4 escape.
  EXPECT_EQ(edit.text(), "\xA1\xD4" "d\r\n");
  QTest::keyClick(&edit, Qt::Key_F10, Qt::ShiftModifier);  // not the toggle key
  EXPECT_FALSE(editor.window().action(program::Command::EditThai)->isChecked());
}

// The stored form depends on the consonant before it. The vowel key b gave D4 after A1 in the test
// above, but after BB it is stored as 81, and the tone mark that follows as 9B.
TEST(EditorInput, ThaiTrueTypeFormsAreStoredWhileTyping) {
  StartedEditor editor;
  QTest::keyClicks(&editor.edit(), "xbj");
  EXPECT_EQ(editor.edit().text(), "\xBB\x81\x9B\r\n");
}

TEST(EditorInput, FontCommandAppliesTheFontAndRecodesTheText) {
  StartedEditor editor;
  editor.fonts.screen = {"Loma", "Noto Sans CJK JP", "@Noto Sans CJK JP"};
  editor.edit().setText("\xA1\xE8");  // held as TIS-620 until the font changes
  // Kept for comparison at the end, since neither the font change nor the recoding may alter the
  // title.
  const QString caption = editor.window().windowTitle();

  // Each run of the font command uses up one queued answer, and an empty queue counts as Cancel.
  // The answer therefore has to be queued before the command runs.
  editor.dialogs.fontAnswers.push_back(platform::ControlFont{"Noto Sans CJK JP", 16});
  editor.window().runCommand(program::Command::OptionFont);
  ASSERT_EQ(editor.dialogs.fontRequests.size(), 1u);
  // The dialog is offered the font in use, here the one the INI named.
  EXPECT_EQ(editor.dialogs.fontRequests[0].font.face, "Loma");
  EXPECT_EQ(editor.dialogs.fontRequests[0].flags, 0x1003);
  EXPECT_TRUE(editor.app->farEastFont());
  EXPECT_EQ(editor.edit().boxFont().face, "Noto Sans CJK JP");
  EXPECT_EQ(editor.edit().text(), "\xA1\xE8");  // a Far-East font converts nothing

  editor.dialogs.fontAnswers.push_back(platform::ControlFont{"Garuda", 12});
  editor.window().runCommand(program::Command::OptionFont);
  EXPECT_FALSE(editor.app->farEastFont());
  // Leaving the Far-East font converts the tone mark E8 to its Thai TrueType form 8B; the
  // consonant A1 is the same byte in both sets.
  EXPECT_EQ(editor.edit().text(), "\xA1\x8B");
  EXPECT_EQ(editor.window().windowTitle(), caption);
  EXPECT_GT(editor.system.busyTimes, 0);
  // A depth of zero means that every start of the busy state was matched by an end, so the editor
  // is not left looking busy.
  EXPECT_EQ(editor.system.busyDepth, 0);

  editor.window().runCommand(program::Command::OptionFont);  // cancelled: nothing changes
  EXPECT_EQ(editor.edit().boxFont().face, "Garuda");
  EXPECT_EQ(editor.edit().text(), "\xA1\x8B");
}

TEST(EditorInput, DamagedSettingsStillStartTheEditor) {
  // The second case needs its explicit length: it begins with a NUL byte, at which a string built
  // from the bare literal would end. The other cases cover an empty file, overlong numbers,
  // repeated keys and sections, and values outside any usable range.
  const std::string cases[] = {
      "",
      std::string("\0\xFF\xFE[Gen\x01", 9) + "\r\n\r\n=\r\n[[[]]]",
      "[GeneralOptions]\r\nWindowPos=" + std::string(5000, '9') + "\r\nFontSize=" +
          std::string(300, '7') + "\r\nKeyboardType=nec\r\n",
      "[GeneralOptions]\r\nKeyboardType=106\r\nKeyboardType=NEC\r\nWindowPos=-60 -60 9720 7290\r\n"
      "[generaloptions]\r\nKeyboardType=101\r\n",
      "[PageLayout]\r\nDefaultPreviewZoom=1/0\r\nLeftMargin=-1e999\r\nGutter=1e300\r\n",
  };
  for (const std::string& ini : cases) {
    // Only the first 40 bytes label the case, which keeps thousands of digits out of a failure
    // report.
    SCOPED_TRACE(ini.substr(0, 40));
    StartedEditor editor(ini);
    EXPECT_TRUE(editor.window().isVisible());
    EXPECT_EQ(editor.window().windowTitle(), QString::fromUtf8("Koraven - (無題)"));
    // Starting must leave a preview zoom in the settings text, even for the empty INI. Only the
    // part up to the slash is compared, so the denominator is left open.
    EXPECT_NE(editor.profile.text.find("DefaultPreviewZoom=1/"), std::string::npos);
    QTest::keyClicks(&editor.edit(), "d");
    // A typed d arriving as A1 shows that a working Thai key table was set up despite the damaged
    // values.
    EXPECT_EQ(editor.edit().byteAt(0), 0xA1);
  }
}

TEST(EditorInput, FailedSettingsWriteIsReportedAndTheEditorGoesOn) {
  // A bad keyboard type makes loading repair the file; its first write fails.
  StartedEditor editor("[GeneralOptions]\r\nKeyboardType=bad\r\nWindowPos=1500 1500 9000 6000\r\n",
                       "", 1);
  // Exactly one message may appear, and the assertion also guards the indexing below.
  ASSERT_EQ(editor.messages.shown.size(), 1u);
  EXPECT_EQ(editor.messages.shown[0].text, "KORAVEN.INI ファイルへの書き込みでエラーが発生しました");
  EXPECT_EQ(editor.messages.shown[0].flags, 48);
  QTest::keyClicks(&editor.edit(), "d");
  EXPECT_EQ(editor.edit().byteAt(0), 0xA1);
}

TEST(EditorInput, F1OverAMenuOpensThatItemsTopic) {
  StartedEditor editor;
  QMenu* file = editor.window().menu(program::Menu::File);
  // popup returns without waiting for a choice, so the test waits until the menu is visible before
  // it picks an item and sends the key.
  file->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, waitDeadlineMs()));
  file->setActiveAction(editor.window().action(program::Command::FilePrint));
  QTest::keyClick(file, Qt::Key_F1);
  EXPECT_FALSE(file->isVisible()) << "the menu closes before the help opens";
  file->popup(QPoint(10, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, waitDeadlineMs()));
  file->setActiveAction(editor.window().action(program::Command::FileNew));
  QTest::keyClick(file, Qt::Key_F1);
  ASSERT_EQ(editor.help.calls.size(), 2u);
  EXPECT_EQ(editor.help.calls[0].command, platform::help::Context);
  // The print item has a topic of its own, 10. The new-file item has none, so its F1 falls back to
  // topic 3, that of the File menu.
  EXPECT_EQ(editor.help.calls[0].data, 10);
  EXPECT_EQ(editor.help.calls[1].data, 3);  // an item without a topic: its menu's
}

TEST(EditorInput, EditMenuKeystrokesCutPasteAndUndoInTheBox) {
  // With delivered keys the fixture gives the platform a real key sender, so the keystrokes the
  // edit commands send reach the box and change its text.
  StartedEditor editor(test::QuietIni, "", 0, StartedEditor::Keys::Delivered);
  platform::qt::ByteTextBox& edit = editor.edit();
  edit.setText("\xA1\x8B\xA2 x\r\n");
  // Offsets count bytes: 1 and length 2 cover 8B and A2. The start moves past the tone mark to 2,
  // so the cut removes A2 alone and leaves A1 8B.
  edit.setSelStart(1);  // between the consonant and its tone mark
  edit.setSelLength(2);
  // The keystrokes are posted to the box: wait until it has acted on them.
  const auto textBecomes = [&](const std::string& bytes) {
    return QTest::qWaitFor([&] { return edit.text() == bytes; }, waitDeadlineMs());
  };
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  // The selection was snapped off the tone mark before the cut.
  EXPECT_TRUE(textBecomes("\xA1\x8B x\r\n")) << edit.text();
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(textBecomes("\xA1\x8B\xA2 x\r\n")) << edit.text();
  // Undo takes back the paste only, so the text returns to its state after the cut, not to the
  // original.
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(textBecomes("\xA1\x8B x\r\n")) << edit.text();
}

TEST(EditorInput, TheCommandLineNamesTheFileToOpen) {
  const koraven::test::TempFolder files;
  const auto& dir = files.dir();
  const auto path = dir / "memo.txt";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the editor opens the file.
  std::ofstream(path, std::ios::binary) << "\xA1\xE8 ok\r\n";

  // The blanks around the path are trimmed by the editor, so they do not become part of the file
  // name.
  StartedEditor editor(test::QuietIni, "  " + path.string() + "  ");
  EXPECT_EQ(editor.window().windowTitle(), QString::fromUtf8("Koraven - MEMO.TXT"));
  EXPECT_EQ(editor.edit().text(), "\xA1\x8B ok\r\n");  // held in the Thai TrueType set
  // Converting E8 to 8B while loading does not count as a change by the user, so closing this
  // document would find nothing to save.
  EXPECT_FALSE(editor.app->document().modified());
  EXPECT_TRUE(editor.messages.shown.empty());

  // A folder is refused like an unreadable file: one message, and an untitled document.
  StartedEditor folder(test::QuietIni, dir.string());
  ASSERT_EQ(folder.messages.shown.size(), 1u);
  EXPECT_EQ(folder.messages.shown[0].text, "ファイル読み込み中に エラーが発生しました。");
  EXPECT_EQ(folder.window().windowTitle(), QString::fromUtf8("Koraven - (無題)"));
}

// What cannot be a document is refused at start-up with a message and an untitled document,
// without blocking on a FIFO or reading a device without end.
TEST(EditorInput, AStartUpFileThatCannotBeADocumentIsRefused) {
  const koraven::test::TempFolder folder;
  const auto& dir = folder.dir();
  const auto large = dir / "large.txt";
  std::ofstream(large, std::ios::binary) << std::string(40400, 'a');
  const auto fifo = dir / "pipe";
  // Nothing ever opens the other end of this pipe, so a plain blocking open for reading would hang
  // the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Only root may make a device node; without it the other cases still run.
  const auto zero = dir / "zero";
  // On Linux this device number is /dev/zero, whose data never ends; reading until end of file
  // would not return.
  const bool device = ::mknod(zero.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
  const auto loop = dir / "loop";
  // The link points to itself, so resolving the path fails.
  std::filesystem::create_symlink(loop, loop);

  const std::string readError = "ファイル読み込み中に エラーが発生しました。";
  const struct {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {large, "ファイル " + large.string() + " は大きすぎて\r\nKoravenでは扱えません。"},
      {fifo, readError},
      {zero, readError},
      {loop, readError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    // The row stays in the table but is skipped when the device could not be made, since a missing
    // file would be a different case.
    if (c.path == zero && !device) continue;
    // A new editor for each row starts with an empty message list, which is what makes the count
    // of one meaningful.
    StartedEditor editor(test::QuietIni, c.path.string());
    ASSERT_EQ(editor.messages.shown.size(), 1u);
    EXPECT_EQ(editor.messages.shown[0].text, c.message);
    EXPECT_EQ(editor.messages.shown[0].flags, 48);
    EXPECT_EQ(editor.window().windowTitle(), QString::fromUtf8("Koraven - (無題)"));
    EXPECT_EQ(editor.edit().text(), "\r\n");
  }
}

}  // namespace
}  // namespace koraven::app
