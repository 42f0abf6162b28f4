// Opening files through the real window: text, CU-Writer documents, Thai UTF-8, lone LF, the
// size limit and everything that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMenuBar>

#include "document_editor.h"
#include "support/scoped_env.h"

namespace koraven::document::test {
namespace {

using program::Command;
using program::Outcome;

const std::string ThaiUtf8 = "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2";  // ภาษาไทย
const std::string ThaiTis = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2";

TEST(OpenDocument, CtrlOReadsTheChosenFileIntoTheEditArea) {
  DocumentEditor d;
  int raised = 0;
  d.editor.window().setToolWindowHooks({.raiseOnTop = [&] { ++raised; }});
  const std::string path = d.folder.write("memo.txt", "\xA1\xE8 ok\r\n");
  d.open(path);

  ASSERT_EQ(d.editor.dialogs.fileRequests.size(), 1u);
  const auto& request = d.editor.dialogs.fileRequests[0];
  EXPECT_EQ(request.title, "ファイルを開く");
  EXPECT_EQ(request.filter, "テキストファイル (*.TXT)|*.TXT|CU-Writer ファイル (*.DOC)|*.DOC|すべてのファイル (*.*)|*.*|");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.defaultExtension, "TXT");

  EXPECT_EQ(d.edit().text(), "\xA1\x8B ok\r\n");  // held in the Thai TrueType set
  EXPECT_EQ(d.document().fileName(), path);         // the real path, case kept
  EXPECT_EQ(d.caption(), "Koraven - MEMO.TXT");
  EXPECT_FALSE(d.document().modified());
  EXPECT_FALSE(d.document().openedFromDoc());
  EXPECT_TRUE(d.editor.messages.shown.empty());
  EXPECT_GE(raised, 1);

  // Opened from the menu while another control has the focus, the edit area gets it back.
  d.editor.window().menuBar()->setFocus();
  d.open(path);
  EXPECT_EQ(d.files().openDocument(), Outcome::Cancelled);  // the queue is empty
  EXPECT_TRUE(d.edit().hasFocus());
  EXPECT_EQ(d.edit().text(), "\xA1\x8B ok\r\n");
}

// What the file was on disk when it was read is kept with the document, for every way of
// reading it: the Open dialog, a name created empty, the start-up file.
TEST(OpenDocument, TheDocumentKeepsWhatTheFileWasOnDiskWhenRead) {
  DocumentEditor d;
  const std::string memo = d.folder.write("memo.txt", "abc\r\n");
  d.open(memo);
  EXPECT_EQ(d.document().diskStamp(), stampOnDisk(memo));
  ASSERT_TRUE(d.document().diskStamp());
  EXPECT_EQ(d.document().diskStamp()->size, 5u);

  d.open(d.folder.path("created.txt"));
  ASSERT_TRUE(d.folder.exists("created.txt"));
  EXPECT_EQ(d.document().diskStamp(), stampOnDisk(d.folder.path("created.txt")));

  // A failed open leaves a new document, which has no file.
  d.open(d.folder.write("big.txt", std::string(32001, 'a')));
  EXPECT_FALSE(d.document().diskStamp());

  DocumentEditor started(memo);
  EXPECT_EQ(started.document().diskStamp(), stampOnDisk(memo));
}

TEST(OpenDocument, ANameEndingInDotDocInAnyCaseIsACuWriterDocument) {
  const std::string raw = "a\x8D\x0A" "b\r\nc\rd\x1A";
  for (const char* name : {"NOTE.DOC", "note.doc", "Note.Doc"}) {
    SCOPED_TRACE(name);
    DocumentEditor d;
    const std::string path = d.folder.write(name, raw);
    d.open(path, 3);  // whatever filter was chosen
    EXPECT_EQ(d.edit().text(), "ab\r\ncd\x1A");
    EXPECT_TRUE(d.document().openedFromDoc());
    EXPECT_EQ(d.caption(), "Koraven - NOTE.DOC");
    EXPECT_FALSE(d.document().modified());
  }
  // The same bytes under another name are plain text, read as they stand.
  DocumentEditor d;
  d.open(d.folder.write("cuwriter.txt", raw));
  EXPECT_EQ(d.edit().text(), raw);
  EXPECT_FALSE(d.document().openedFromDoc());
}

TEST(OpenDocument, ThaiTrueTypeOnlyWhileTheOptionIsOn) {
  DocumentEditor on;
  on.open(on.folder.write("a.txt", "\xBB\xD4\r\n"));
  EXPECT_EQ(on.edit().text(), "\xBB\x81\r\n");

  DocumentEditor off;
  off.editor.app->settings().useThaiTrueType = false;
  off.open(off.folder.write("a.txt", "\xBB\xD4\r\n"));
  EXPECT_EQ(off.edit().text(), "\xBB\xD4\r\n");
}

// The limit counts the bytes on disk, whatever they become in the edit area.
TEST(OpenDocument, AtMost32000BytesOnDisk) {
  std::string thai32001;
  while (thai32001.size() + 3 <= 32001) thai32001 += "\xE0\xB8\x81";  // ก
  thai32001.append(32001 - thai32001.size(), 'a');
  std::string lf32000;
  for (int i = 0; i < 16000; ++i) lf32000 += "a\n";
  const struct {
    const char* what;
    std::string bytes;
    bool opens;
    std::size_t editLength;
  } cases[] = {
      {"32000 bytes", std::string(32000, 'a'), true, 32000},
      {"32001 bytes", std::string(32001, 'a'), false, 2},
      {"32001 bytes of UTF-8 Thai, 10667 characters", thai32001, false, 2},
      {"32000 bytes of lone-LF lines, 48000 in the edit area", lf32000, true, 48000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    const std::string path = d.folder.write("big.txt", c.bytes);
    d.open(path);
    EXPECT_EQ(static_cast<std::size_t>(d.edit().textLength()), c.editLength);
    if (c.opens) {
      EXPECT_TRUE(d.editor.messages.shown.empty());
      EXPECT_EQ(d.caption(), "Koraven - BIG.TXT");
    } else {
      ASSERT_EQ(d.editor.messages.shown.size(), 1u);
      EXPECT_EQ(d.editor.messages.shown[0].text, "ファイル " + path + " は大きすぎて\r\nKoravenでは扱えません。");
      EXPECT_EQ(d.editor.messages.shown[0].flags, 48);
      EXPECT_EQ(d.editor.messages.shown[0].title, "Koraven");
      // The fallback is a new document.
      EXPECT_EQ(d.edit().text(), "\r\n");
      EXPECT_EQ(d.caption(), "Koraven - (無題)");
      EXPECT_EQ(TempFolder::read(path), c.bytes);
    }
  }
}

// A name typed into the dialog that does not exist, or a file that was chosen and is gone by
// the time it is read, is created as an empty file and opened as an empty named document.
TEST(OpenDocument, ANameThatDoesNotExistIsCreatedEmpty) {
  DocumentEditor d;
  d.open(d.folder.path("new memo.txt"));
  ASSERT_TRUE(d.folder.exists("new memo.txt"));
  EXPECT_EQ(d.folder.readName("new memo.txt"), "");
  EXPECT_EQ(d.edit().text(), "");
  EXPECT_EQ(d.caption(), "Koraven - NEW MEMO.TXT");
  EXPECT_FALSE(d.document().modified());
  EXPECT_TRUE(d.editor.messages.shown.empty());
}

// Another program makes the file between the editor finding no file and creating one: its file
// is read, never emptied.
TEST(OpenDocument, AFileAnotherProgramCreatesMeanwhileIsReadNotEmptied) {
  DocumentEditor d;
  const std::string path = d.folder.path("racing.txt");
  int reads = 0;
  d.editor.files.afterRead = [&](const std::string& read) {
    if (read == path && ++reads == 1) d.folder.write("racing.txt", "theirs\r\n");
  };
  d.open(path);
  EXPECT_EQ(TempFolder::read(path), "theirs\r\n");
  EXPECT_EQ(d.edit().text(), "theirs\r\n");
  EXPECT_EQ(d.document().fileName(), path);
  EXPECT_EQ(d.document().diskStamp(), stampOnDisk(path));
  EXPECT_FALSE(d.document().modified());
  EXPECT_TRUE(d.editor.messages.shown.empty());
}

TEST(OpenDocument, WhatCannotBeReadGivesTheReadErrorAndANewDocument) {
  using FailAt = platform::fake::FaultyFileSystem::FailAt;
  const struct {
    const char* what;
    std::string name;
    FailAt failAt;
  } cases[] = {
      {"a folder", "folder.txt", FailAt::Nothing},
      {"a FIFO, without waiting for a writer", "pipe.txt", FailAt::Nothing},
      {"a file that cannot be read", "locked.txt", FailAt::Read},
      {"a new name in a folder that does not exist", "missing/new.txt", FailAt::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    std::filesystem::create_directory(d.folder.path("folder.txt"));
    ASSERT_EQ(::mkfifo(d.folder.path("pipe.txt").c_str(), 0600), 0);
    d.folder.write("locked.txt", "secret\r\n");
    const auto before = d.folder.names();
    d.editor.files.failAt = c.failAt;
    d.open(d.folder.path(c.name));
    ASSERT_EQ(d.editor.messages.shown.size(), 1u);
    EXPECT_EQ(d.editor.messages.shown[0].text, ReadError);
    EXPECT_EQ(d.editor.messages.shown[0].flags, 48);
    EXPECT_EQ(d.edit().text(), "\r\n");
    EXPECT_EQ(d.document().fileName(), "(無題)");
    EXPECT_EQ(d.caption(), "Koraven - (無題)");
    EXPECT_FALSE(d.document().modified());
    EXPECT_EQ(d.folder.names(), before);
  }
}

TEST(OpenDocument, ThaiUtf8OpensAsThaiText) {
  const struct {
    const char* what;
    std::string file;
    std::string editText;
  } cases[] = {
      {"CR LF lines", ThaiUtf8 + "\r\nok\r\n", ThaiTis + "\r\nok\r\n"},
      {"lone-LF lines", ThaiUtf8 + "\nok\n", ThaiTis + "\r\nok\r\n"},
      {"after a byte-order mark, which is not text", "\xEF\xBB\xBF" + ThaiUtf8 + "\r\n", ThaiTis + "\r\n"},
      {"ปิ่ in the Thai TrueType set", "\xE0\xB8\x9B\xE0\xB8\xB4\xE0\xB9\x88", "\xBB\x81\x9B"},
      // Characters TIS-620 cannot hold: the bytes as they stand.
      {"with a Japanese character", ThaiUtf8 + "\xE6\x97\xA5\r\n", ThaiUtf8 + "\xE6\x97\xA5\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    if (c.file.find("\xE6\x97\xA5") != std::string::npos) d.editor.app->settings().useThaiTrueType = false;
    d.open(d.folder.write("thai.txt", c.file));
    EXPECT_EQ(d.edit().text(), c.editText);
    EXPECT_FALSE(d.document().modified());
    EXPECT_TRUE(d.editor.messages.shown.empty());
  }
}

// Nothing is refused for its content: every byte comes into the edit area as it stands.
TEST(OpenDocument, BinaryAndControlBytesLoadFaithfully) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const struct {
    const char* what;
    std::string file;
    std::string editText;
  } cases[] = {
      {"every byte", all, all},
      {"only CRs", "\r\r\r", "\r\r\r"},
      {"only LFs", "\n\n\n", "\r\n\r\n\r\n"},
      {"NULs", std::string("a\0b\0\r\n", 6), std::string("a\0b\0\r\n", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    d.editor.app->settings().useThaiTrueType = false;
    d.open(d.folder.write("bytes.bin", c.file));
    EXPECT_EQ(d.edit().text(), c.editText);
    EXPECT_TRUE(d.editor.messages.shown.empty());
  }
}

TEST(OpenDocument, NamesWithSpacesAndThaiKeepTheirCase) {
  DocumentEditor d;
  std::filesystem::create_directory(d.folder.path("Thai Notes ภาษา"));
  const std::string path = d.folder.write("Thai Notes ภาษา/บันทึก Memo.txt", "\xA1\r\n");
  d.open(path);
  EXPECT_EQ(d.edit().text(), "\xA1\r\n");
  EXPECT_EQ(d.document().fileName(), path);
  EXPECT_EQ(d.caption(), "Koraven - บันทึก MEMO.TXT");
  EXPECT_TRUE(d.editor.messages.shown.empty());
}

// "\" and a line break are characters of a name here: the file opens, is saved under its own
// name, and the caption shows all of the name, on one line.
TEST(OpenDocument, ABackslashOrALineBreakIsPartOfTheName) {
  const struct {
    const char* name;
    const char* caption;
  } cases[] = {
      {"back\\slash.txt", "Koraven - BACK\\SLASH.TXT"},
      {"two\nlines.txt", "Koraven - TWO\u240ALINES.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentEditor d;
    const std::string path = d.folder.write(c.name, "\xA1\r\n");
    d.open(path);
    EXPECT_EQ(d.caption(), c.caption);
    d.type("d");
    d.press(Qt::Key_S);
    EXPECT_EQ(TempFolder::read(path), "\xA1\xA1\r\n");
    EXPECT_EQ(d.folder.names(), std::vector<std::string>{c.name});
  }
}

TEST(OpenDocument, TheStartUpFileGoesThroughTheSameReader) {
  TempFolder folder;
  const std::string utf8 = folder.write("thai.txt", ThaiUtf8 + "\n");
  DocumentEditor d(utf8);
  EXPECT_EQ(d.edit().text(), ThaiTis + "\r\n");
  EXPECT_EQ(d.caption(), "Koraven - THAI.TXT");
  EXPECT_FALSE(d.document().modified());

  DocumentEditor doc(folder.write("old.DOC", "a\x8D\nb"));
  EXPECT_EQ(doc.edit().text(), "ab");
  EXPECT_TRUE(doc.document().openedFromDoc());

  DocumentEditor fresh(folder.path("fresh.txt"));
  EXPECT_TRUE(folder.exists("fresh.txt"));
  EXPECT_EQ(fresh.edit().text(), "");
  EXPECT_EQ(fresh.caption(), "Koraven - FRESH.TXT");
}

// Only the untitled name itself begins with "(": a file called so is still a file.
TEST(OpenDocument, AStartUpFileWhoseNameBeginsWithAParenthesisIsNamed) {
  TempFolder folder;
  folder.write("(draft).txt", "\xA1\r\n");
  {
    const koraven::test::ScopedWorkingFolder inFolder(folder.dir());
    DocumentEditor d("(draft).txt");
    EXPECT_EQ(d.caption(), "Koraven - (DRAFT).TXT");
    EXPECT_EQ(d.edit().text(), "\xA1\r\n");
    d.type("d");
    d.press(Qt::Key_S);
    EXPECT_TRUE(d.editor.dialogs.fileRequests.empty());
    EXPECT_EQ(folder.readName("(draft).txt"), "\xA1\xA1\r\n");
  }
}

}  // namespace
}  // namespace koraven::document::test
