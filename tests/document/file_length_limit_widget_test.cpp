// No edit makes a file the editor cannot open again: typing into a full document beeps, a
// paste, a replacement or the date that would pass 32000 bytes is refused whole, counted in the
// document's own file form, and a save that would still write more is refused.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include "app/search_dialog.h"
#include "document_editor.h"
#include "support/wait_deadline.h"

namespace koraven::document::test {
namespace {

using koraven::test::waitDeadlineMs;

const std::string TooLongEdit = "この変更を加えるとファイルが大きすぎて\r\nKoravenでは扱えなくなります。";
const std::string KoKaiUtf8 = "\xE0\xB8\x81";  // ก
const std::string Bom = "\xEF\xBB\xBF";

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::vector<std::string> texts(const platform::fake::FakeMessageBoxes& messages) {
  std::vector<std::string> out;
  for (const auto& m : messages.shown) out.push_back(m.text);
  return out;
}

void key(DocumentEditor& d, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(&d.edit(), k, mods);
}

// A Replace All that made a file of 30002 bytes one of 45002, which Open then refused.
TEST(FileLengthLimit, AReplaceAllThatWouldPassTheLimitChangesNothing) {
  DocumentEditor d;
  const std::string text = repeated("ab", 15000) + "\r\n";
  const std::string path = d.folder.write("memo.txt", text);
  d.open(path);
  d.press(Qt::Key_H);
  auto* w = d.editor.window().findChild<app::SearchDialog*>("SearchDialog");
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w->searchBox(), Qt::Key_F10);  // Latin
  QTest::keyClicks(w->searchBox(), "b");
  QTest::keyClicks(w->replaceBox(), "bc");
  QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);
  EXPECT_EQ(texts(d.editor.messages), std::vector{TooLongEdit});
  EXPECT_EQ(d.edit().text(), text);
  EXPECT_FALSE(d.document().modified());

  // One that shrinks the file goes through.
  d.editor.messages.shown.clear();
  w->replaceBox()->setText("");
  QTest::mouseClick(w->replaceAllButton(), Qt::LeftButton);
  EXPECT_EQ(texts(d.editor.messages), std::vector<std::string>{"文末まで置換しました。"});
  EXPECT_EQ(d.edit().text(), repeated("a", 15000) + "\r\n");
}

// A paste of 40000 bytes that Save As wrote as a file Open refused.
TEST(FileLengthLimit, APasteThatWouldPassTheLimitIsRefusedWhole) {
  TempFolder folder;
  app::test::StartedEditor editor(app::test::QuietIni, "", 0, app::test::StartedEditor::Keys::Delivered);
  platform::qt::ByteTextBox& edit = editor.edit();
  QGuiApplication::clipboard()->setText(QString(40000, QChar('x')));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);  // the menu's paste key reaches the box
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.messages.shown.empty(); }, waitDeadlineMs()));
  EXPECT_EQ(texts(editor.messages), std::vector{TooLongEdit});
  EXPECT_EQ(edit.text(), "\r\n");
  EXPECT_FALSE(editor.app->document().modified());

  // What fits beside the new document's CR LF goes in, and opens again.
  QGuiApplication::clipboard()->setText(QString(31998, QChar('x')));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit.textLength() == 32000; }, waitDeadlineMs()));
  EXPECT_EQ(editor.messages.shown.size(), 1u);
  const std::string path = folder.path("pasted.txt");
  editor.dialogs.fileAnswers.push_back(platform::FileDialogResult{path, 1});
  QTest::keyClick(&edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(TempFolder::read(path).size(), 32000u);
  DocumentEditor again(path);
  EXPECT_EQ(again.edit().textLength(), 32000);
  EXPECT_TRUE(again.editor.messages.shown.empty());
}

TEST(FileLengthLimit, AFullDocumentTakesNoMoreTyping) {
  DocumentEditor d;
  const std::string text = repeated("a", 31998) + "\r\n";
  d.open(d.folder.write("full.txt", text));
  for (const Qt::Key k : {Qt::Key_D, Qt::Key_Return, Qt::Key_Tab}) key(d, k);
  EXPECT_EQ(d.editor.system.beeps, 3);
  EXPECT_EQ(d.edit().text(), text);
  EXPECT_FALSE(d.document().modified());
  EXPECT_TRUE(d.editor.messages.shown.empty());  // a key only beeps

  // The date and the Lumaset paste say why.
  key(d, Qt::Key_F5);
  d.editor.clipboard.content = "d";
  QGuiApplication::clipboard()->setText("d");
  d.press(Qt::Key_E);
  EXPECT_EQ(texts(d.editor.messages), (std::vector{TooLongEdit, TooLongEdit}));
  EXPECT_EQ(d.edit().text(), text);

  // Typed over a selection, or after a deletion, a character goes in.
  key(d, Qt::Key_Right, Qt::ShiftModifier);
  d.type("d");
  key(d, Qt::Key_Backspace);
  d.type("d");
  EXPECT_EQ(d.edit().text(), "\xA1" + text.substr(1));
  EXPECT_EQ(d.editor.system.beeps, 3);
}

// The file counts in its own form: three bytes for a Thai character in UTF-8, with the
// byte-order mark; one for a line end in a lone-LF file.
TEST(FileLengthLimit, CountedInTheDocumentsOwnFileForm) {
  const struct {
    const char* what;
    std::string file;
    std::vector<Qt::Key> fits, refused;
  } cases[] = {
      {"UTF-8", repeated(KoKaiUtf8, 10666), {Qt::Key_F10, Qt::Key_A, Qt::Key_B}, {Qt::Key_C}},
      {"UTF-8, Thai", repeated(KoKaiUtf8, 10666), {}, {Qt::Key_D}},
      {"UTF-8 with its mark", Bom + repeated(KoKaiUtf8, 10665), {Qt::Key_F10, Qt::Key_A, Qt::Key_B}, {Qt::Key_C}},
      {"lone LF", repeated(std::string(99, 'a') + "\n", 319) + std::string(99, 'a'), {Qt::Key_Return}, {Qt::Key_Return}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.file.size(), 31998u + (c.file.find('\n') != std::string::npos ? 1 : 0));
    DocumentEditor d;
    const std::string path = d.folder.write("form.txt", c.file);
    d.open(path);
    d.edit().setSelStart(d.edit().textLength());
    for (const Qt::Key k : c.fits) key(d, k);
    EXPECT_EQ(d.editor.system.beeps, 0);
    for (const Qt::Key k : c.refused) key(d, k);
    EXPECT_EQ(d.editor.system.beeps, 1);
    d.press(Qt::Key_S);
    EXPECT_EQ(TempFolder::read(path).size(), c.fits.empty() ? c.file.size() : 32000u);
    DocumentEditor again(path);
    EXPECT_TRUE(again.editor.messages.shown.empty());
  }
}

// Saving in another form can make the file longer than the text was: refused, never cut, and the
// document keeps its changes.
TEST(FileLengthLimit, ASaveThatWouldWriteTooLongAFileIsRefused) {
  DocumentEditor d;
  d.open(d.folder.write("thai.txt", repeated("\xA1", 20000)));
  d.type("d");
  const std::string utf8 = d.folder.path("thai-utf8.txt");
  d.answerDialog(utf8, 4);  // UTF-8, LF line ends: three bytes for each Thai character
  d.editor.app->commands().run(program::Command::FileSaveAs);
  EXPECT_EQ(texts(d.editor.messages),
            std::vector<std::string>{"ファイル " + utf8 +
                                     " を保存できませんでした。\n\n60003 バイトになり、Koravenで開ける 32000 バイトを超えます。"});
  EXPECT_FALSE(d.folder.exists("thai-utf8.txt"));
  EXPECT_EQ(d.edit().text(), repeated("\xA1", 20001));
  EXPECT_TRUE(d.document().modified());
  EXPECT_EQ(d.document().format(), FileFormat{});
}

}  // namespace
}  // namespace koraven::document::test
