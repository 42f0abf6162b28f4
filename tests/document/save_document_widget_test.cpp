// Saving through the real window: the bytes on disk after Save and Save As, the text types,
// and failures that must leave the old file as it was.
#include <gtest/gtest.h>

#include "document_editor.h"

namespace koraven::document::test {
namespace {

using program::Command;
using program::Outcome;
using FailAt = platform::fake::FaultyFileSystem::FailAt;

const std::string ThaiUtf8 = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2";  // ภาษาไทย
const std::string KoKaiUtf8 = "\xE0\xB8\x81";  // ก
const std::string Bom = "\xEF\xBB\xBF";  // the UTF-8 byte-order mark

TEST(SaveDocument, AnUntouchedNewDocumentIsNotSaved) {
  DocumentEditor d;
  d.press(Qt::Key_S);
  EXPECT_TRUE(d.editor.dialogs.fileRequests.empty());
  EXPECT_TRUE(d.folder.names().empty());
  EXPECT_EQ(d.caption(), "Koraven - (無題)");
}

TEST(SaveDocument, ANewDocumentWithTypingAsksForANameAndWritesItsText) {
  DocumentEditor d;
  d.type("d");
  const std::string path = d.folder.path("first.txt");
  d.answerDialog(path);
  d.press(Qt::Key_S);
  ASSERT_EQ(d.editor.dialogs.fileRequests.size(), 1u);
  const auto& request = d.editor.dialogs.fileRequests[0];
  EXPECT_EQ(request.title, "名前を付けて保存");
  EXPECT_EQ(request.filter,
            "ﾃｷｽﾄ ﾌｧｲﾙ (*.TXT)|*.TXT|すべてのﾌｧｲﾙ (*.*)|*.*|"
            "TIS-620 ﾃｷｽﾄ ﾌｧｲﾙ, CR LF 改行 (*.TXT)|*.TXT|UTF-8 ﾃｷｽﾄ ﾌｧｲﾙ, LF 改行 (*.TXT)|*.TXT|");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.fileName, "");
  EXPECT_EQ(request.defaultExtension, "TXT");
  EXPECT_EQ(TempFolder::read(path), "\xA1\r\n");  // the new document's CR LF included
  EXPECT_EQ(d.caption(), "Koraven - FIRST.TXT");
  EXPECT_FALSE(d.document().modified());
  EXPECT_TRUE(d.edit().hasFocus());
  EXPECT_EQ(d.folder.names(), std::vector<std::string>{"first.txt"});
}

TEST(SaveDocument, ANamedDocumentIsWrittenInPlaceBackInTis620) {
  DocumentEditor d;
  const std::string path = d.folder.write("memo.txt", "\xBB\xD4\r\n");
  d.open(path);
  ASSERT_EQ(d.edit().text(), "\xBB\x81\r\n");
  d.edit().setSelStart(4);
  d.type("d");
  EXPECT_TRUE(d.document().modified());
  d.press(Qt::Key_S);
  EXPECT_EQ(d.editor.dialogs.fileRequests.size(), 1u);  // only the Open dialog
  EXPECT_EQ(TempFolder::read(path), "\xBB\xD4\r\n\xA1");
  EXPECT_FALSE(d.document().modified());
  EXPECT_EQ(d.folder.names(), std::vector<std::string>{"memo.txt"});
}

TEST(SaveDocument, WithoutThaiTrueTypeEveryByteIsWrittenAsItStands) {
  DocumentEditor d;
  d.editor.app->settings().useThaiTrueType = false;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string path = d.folder.write("bytes.bin", all);
  d.open(path);
  d.edit().setSelStart(0);
  d.edit().setSelText("\xBB\x81");  // variant codes that reached the text, as a Lumaset paste brings
  d.press(Qt::Key_S);
  EXPECT_EQ(TempFolder::read(path), "\xBB\x81" + all);
}

TEST(SaveDocument, ACuWriterDocumentIsSavedOnlyUnderAChosenName) {
  DocumentEditor d;
  const std::string doc = d.folder.write("NOTE.doc", "a\x8D\nb\x80\r\n");
  d.open(doc, 2);
  ASSERT_EQ(d.edit().text(), "ab \r\n");
  // Even unmodified, Save asks, proposing the name last used in a file dialog.
  d.answerDialog(d.folder.path("note.DOC"));
  d.press(Qt::Key_S);
  ASSERT_EQ(d.editor.dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(d.editor.dialogs.fileRequests[1].fileName, doc);
  EXPECT_EQ(d.editor.dialogs.fileRequests[1].filterIndex, 2);
  EXPECT_EQ(d.folder.readName("note.DOC"), "ab \r\n");  // plain text, for all its name
  EXPECT_EQ(TempFolder::read(doc), "a\x8D\nb\x80\r\n");
  EXPECT_FALSE(d.document().openedFromDoc());
  // Written once, it is a text file like any other: Save writes in place.
  d.type("d");
  d.press(Qt::Key_S);
  EXPECT_EQ(d.editor.dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(d.folder.readName("note.DOC"), "\xA1" "ab \r\n");

  // A cancelled dialog leaves the CU-Writer document as it was.
  DocumentEditor c;
  c.open(c.folder.write("x.doc", "x"));
  c.cancelDialog();
  EXPECT_EQ(c.files().saveDocument(), Outcome::Cancelled);
  EXPECT_TRUE(c.document().openedFromDoc());
  EXPECT_EQ(c.folder.names(), std::vector<std::string>{"x.doc"});
}

TEST(SaveDocument, SaveAsFromTheMenuLeavesTheModifiedMark) {
  DocumentEditor d;
  d.type("d");
  d.answerDialog(d.folder.path("copy.txt"));
  d.editor.window().runCommand(Command::FileSaveAs);
  EXPECT_EQ(d.folder.readName("copy.txt"), "\xA1\r\n");
  EXPECT_TRUE(d.document().modified());
  EXPECT_EQ(d.caption(), "Koraven - COPY.TXT");
  // So closing asks again.
  d.answerPrompt(platform::mb::IdCancel);
  EXPECT_FALSE(d.editor.window().close());
  EXPECT_EQ(d.editor.messages.shown.size(), 1u);
}

TEST(SaveDocument, ThaiUtf8AndLoneLfFilesAreWrittenBackAsTheyCame) {
  const struct {
    const char* what;
    std::string file;
    std::string afterTypingAtTheStart;
  } cases[] = {
      {"UTF-8 with CR LF", ThaiUtf8 + "\r\nok\r\n", KoKaiUtf8 + ThaiUtf8 + "\r\nok\r\n"},
      {"UTF-8 with LF", ThaiUtf8 + "\nok\n", KoKaiUtf8 + ThaiUtf8 + "\nok\n"},
      {"UTF-8 with a byte-order mark", Bom + ThaiUtf8 + "\r\n", Bom + KoKaiUtf8 + ThaiUtf8 + "\r\n"},
      {"ASCII after a byte-order mark, LF", Bom + "ok\n", Bom + KoKaiUtf8 + "ok\n"},
      {"TIS-620 with LF", "\xC0\nok\n", "\xA1\xC0\nok\n"},
      {"only LFs", "\n\n", "\xA1\n\n"},
      {"ปิ่ held in the Thai TrueType set", "\xE0\xB8\x9B\xE0\xB8\xB4\xE0\xB9\x88\n", KoKaiUtf8 + "\xE0\xB8\x9B\xE0\xB8\xB4\xE0\xB9\x88\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    const std::string path = d.folder.write("thai.txt", c.file);
    d.open(path);
    d.edit().setFocus();
    d.type("d");
    d.press(Qt::Key_S);
    EXPECT_EQ(TempFolder::read(path), c.afterTypingAtTheStart);
    EXPECT_FALSE(d.document().modified());
    // Save As under the original list's entries keeps the file's encoding and line ends.
    d.answerDialog(d.folder.path("copy.txt"), 2);
    d.editor.window().runCommand(Command::FileSaveAs);
    EXPECT_EQ(d.folder.readName("copy.txt"), c.afterTypingAtTheStart);
  }
}

TEST(SaveDocument, TheTextTypesOfSaveAsChangeWhatTheDocumentIsWrittenAs) {
  DocumentEditor d;
  d.open(d.folder.write("thai.txt", ThaiUtf8 + "\n"));
  d.answerDialog(d.folder.path("tis.txt"), 3);
  d.editor.window().runCommand(Command::FileSaveAs);
  EXPECT_EQ(d.folder.readName("tis.txt"), "\xC0\xD2\xC9\xD2\xE4\xB7\xC2\r\n");
  // Remembered from then on.
  d.type("d");
  d.press(Qt::Key_S);
  EXPECT_EQ(d.folder.readName("tis.txt"), "\xA1\xC0\xD2\xC9\xD2\xE4\xB7\xC2\r\n");

  d.answerDialog(d.folder.path("utf8.txt"), 4);
  d.editor.window().runCommand(Command::FileSaveAs);
  EXPECT_EQ(d.folder.readName("utf8.txt"), KoKaiUtf8 + ThaiUtf8 + "\n");
  // The next Save As proposes the original list's entry, which keeps UTF-8 and LF.
  d.answerDialog(d.folder.path("again.txt"), 1);
  d.editor.window().runCommand(Command::FileSaveAs);
  EXPECT_EQ(d.editor.dialogs.fileRequests.back().filterIndex, 1);
  EXPECT_EQ(d.folder.readName("again.txt"), KoKaiUtf8 + ThaiUtf8 + "\n");

  // A new document starts as TIS-620 with CR LF.
  d.answerPrompt(platform::mb::IdNo);
  d.press(Qt::Key_N);
  d.type("d");
  d.answerDialog(d.folder.path("new.txt"));
  d.press(Qt::Key_S);
  EXPECT_EQ(d.folder.readName("new.txt"), "\xA1\r\n");
}

TEST(SaveDocument, AUtf8DocumentWithBytesUtf8CannotHoldIsNotWritten) {
  DocumentEditor d;
  const std::string path = d.folder.write("thai.txt", ThaiUtf8 + "\n");
  d.open(path);
  d.edit().setSelText("\x85\xFF");  // no character stands for these bytes
  EXPECT_EQ(d.files().saveDocument(), Outcome::Failed);
  ASSERT_EQ(d.editor.messages.shown.size(), 1u);
  EXPECT_EQ(d.editor.messages.shown[0].text,
            "ファイル " + path + " を UTF-8 で保存できません。\n\nUTF-8 に変換できない文字が 2 個あります。\n"
            "「名前を付けて保存」でファイルの種類に TIS-620 を選ぶと保存できます。");
  EXPECT_EQ(d.editor.messages.shown[0].flags, 48);
  EXPECT_EQ(TempFolder::read(path), ThaiUtf8 + "\n");
  EXPECT_TRUE(d.document().modified());

  d.answerDialog(path, 3);
  d.editor.window().runCommand(Command::FileSaveAs);
  EXPECT_EQ(TempFolder::read(path), "\x85\xFF\xC0\xD2\xC9\xD2\xE4\xB7\xC2\r\n");
}

// Each step of a save fails in turn: the message names the file and the system's reason, the
// old file keeps its bytes, no temporary file is left, and the document stays modified.
TEST(SaveDocument, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  const struct {
    FailAt step;
    const char* says;
  } cases[] = {
      {FailAt::Create, "ファイルを作成できません"},
      {FailAt::Write, "書き込みに失敗しました"},
      {FailAt::Flush, "ディスクへの書き出しに失敗しました"},
      {FailAt::Rename, "元のファイルを置き換えられません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    DocumentEditor d;
    const std::string path = d.folder.write("memo.txt", "old\r\n");
    d.open(path);
    d.type("d");
    d.editor.files.failAt = c.step;
    d.editor.files.reason = "No space left on device";
    // A failure, not a cancel: the user chose to save, and was told why it did not happen.
    EXPECT_EQ(d.files().saveDocument(), Outcome::Failed);
    ASSERT_EQ(d.editor.messages.shown.size(), 1u);
    EXPECT_EQ(d.editor.messages.shown[0].text, "ファイル " + path + " を保存できませんでした。\n\n" + c.says +
                                                    " (No space left on device)。");
    EXPECT_EQ(d.editor.messages.shown[0].flags, 48);
    EXPECT_EQ(d.editor.files.failures, 1);
    EXPECT_EQ(TempFolder::read(path), "old\r\n");
    EXPECT_EQ(d.folder.names(), std::vector<std::string>{"memo.txt"});
    EXPECT_TRUE(d.document().modified());
    EXPECT_EQ(d.editor.system.busyDepth, 0);

    // Through Save As to a new name: nothing appears under it.
    d.editor.files.failOn = d.editor.files.failures + 1;
    d.answerDialog(d.folder.path("other.txt"));
    EXPECT_EQ(d.files().saveDocumentAs(), Outcome::Failed);
    EXPECT_EQ(d.editor.messages.shown.size(), 2u);
    EXPECT_EQ(d.folder.names(), std::vector<std::string>{"memo.txt"});
    EXPECT_TRUE(d.document().modified());
  }
}

// After each write the document knows the new file under its name; a write that failed leaves
// what it knew, which is still what the disk holds.
TEST(SaveDocument, TheDocumentKeepsWhatTheFileIsOnDiskAfterWriting) {
  DocumentEditor d;
  const std::string memo = d.folder.write("memo.txt", "old\r\n");
  d.open(memo);
  const auto read = d.document().diskStamp();
  d.type("d");
  d.press(Qt::Key_S);
  ASSERT_TRUE(d.document().diskStamp());
  EXPECT_EQ(d.document().diskStamp(), stampOnDisk(memo));
  EXPECT_NE(d.document().diskStamp()->inode, read->inode);  // a new file in its place
  EXPECT_EQ(d.document().diskStamp()->size, 6u);

  const std::string copy = d.folder.path("copy.txt");
  d.answerDialog(copy);
  d.editor.window().runCommand(Command::FileSaveAs);
  EXPECT_EQ(d.document().diskStamp(), stampOnDisk(copy));

  d.type("d");
  const auto beforeFailure = d.document().diskStamp();
  d.editor.files.failAt = FailAt::Rename;
  d.editor.files.failOn = d.editor.files.renames + 1;
  EXPECT_EQ(d.files().saveDocument(), Outcome::Failed);
  EXPECT_EQ(d.document().diskStamp(), beforeFailure);
  EXPECT_EQ(d.document().diskStamp(), stampOnDisk(copy));

  // Save As to a new name that fails: nothing is under the name, and nothing is known of it.
  d.editor.files.failOn = d.editor.files.renames + 1;
  d.answerDialog(d.folder.path("nowhere.txt"));
  EXPECT_EQ(d.files().saveDocumentAs(), Outcome::Failed);
  EXPECT_EQ(d.document().fileName(), d.folder.path("nowhere.txt"));
  EXPECT_FALSE(d.document().diskStamp());
}

TEST(SaveDocument, ASaveThroughALinkReplacesItsTarget) {
  DocumentEditor d;
  std::filesystem::create_directory(d.folder.path("real"));
  const std::string target = d.folder.write("real/memo.txt", "old\r\n");
  std::filesystem::create_symlink("real/memo.txt", d.folder.path("link.txt"));
  d.open(d.folder.path("link.txt"));
  d.type("d");
  d.press(Qt::Key_S);
  EXPECT_TRUE(std::filesystem::is_symlink(d.folder.path("link.txt")));
  EXPECT_EQ(TempFolder::read(target), "\xA1old\r\n");
  EXPECT_EQ(d.caption(), "Koraven - LINK.TXT");
}

TEST(SaveDocument, NamesWithSpacesAndThaiAreWrittenUnderTheirOwnName) {
  DocumentEditor d;
  std::filesystem::create_directory(d.folder.path("Thai Notes ภาษา"));
  d.type("d");
  const std::string path = d.folder.path("Thai Notes ภาษา/บันทึก Memo.txt");
  d.answerDialog(path);
  d.press(Qt::Key_S);
  EXPECT_EQ(TempFolder::read(path), "\xA1\r\n");
  EXPECT_EQ(d.document().fileName(), path);
  EXPECT_EQ(d.caption(), "Koraven - บันทึก MEMO.TXT");
}

}  // namespace
}  // namespace koraven::document::test
