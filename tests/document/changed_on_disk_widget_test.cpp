// A file that another program changed after the editor read or saved it: Save asks before
// writing over it, and the editor offers to read it again when it holds no changes of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "document_editor.h"
#include "support/scoped_env.h"

namespace koraven::document::test {
namespace {

using program::Outcome;

constexpr int YesNoDefaultNo = platform::mb::YesNo | platform::mb::IconExclamation | platform::mb::DefaultSecond;

// What another program does to the file.
void rewriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}
void replaceByRename(const std::string& path, const std::string& bytes) {
  std::ofstream(path + ".new", std::ios::binary) << bytes;
  ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
}
void touchLater(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 10, st.st_mtim.tv_nsec}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct Change {
  const char* what;
  std::function<void(const std::string&)> make;
  std::string after;  // the file's bytes then
};

// Every way the file under the name can stop being the one read: new bytes in the same file,
// another file renamed over it (even with the very same bytes), only a new modification time.
std::vector<Change> changes() {
  return {
      {"rewritten in place", [](const std::string& p) { rewriteInPlace(p, "theirs, longer\r\n"); }, "theirs, longer\r\n"},
      {"replaced by rename, same bytes", [](const std::string& p) { replaceByRename(p, "abc\r\n"); }, "abc\r\n"},
      {"touched", [](const std::string& p) { touchLater(p); }, "abc\r\n"},
  };
}

std::string changedSaveText(const std::string& path) {
  return "ファイル " + path + " は、ほかのプログラムによって変更されています。\n\n上書きしますか?";
}
std::string changedReloadText(const std::string& path) {
  return "ファイル " + path + " は、ほかのプログラムによって変更されています。\n\n読み込み直しますか?";
}

TEST(ChangedOnDisk, SaveAsksBeforeWritingOverAnotherProgramsChange) {
  for (const Change& c : changes()) {
    SCOPED_TRACE(c.what);
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(yes ? "Yes" : "No");
      DocumentEditor d;
      const std::string path = d.folder.write("memo.txt", "abc\r\n");
      d.open(path);
      d.type("d");  // ก at the caret, 0
      c.make(path);
      d.answerPrompt(yes ? platform::mb::IdYes : platform::mb::IdNo);
      EXPECT_EQ(d.files().saveDocument(), yes ? Outcome::Done : Outcome::Cancelled);
      ASSERT_EQ(d.editor.messages.shown.size(), 1u);
      EXPECT_EQ(d.editor.messages.shown[0].text, changedSaveText(path));
      EXPECT_EQ(d.editor.messages.shown[0].flags, YesNoDefaultNo);
      EXPECT_EQ(d.editor.messages.shown[0].title, "Koraven - MEMO.TXT");
      EXPECT_EQ(TempFolder::read(path), yes ? std::string("\xA1" "abc\r\n") : c.after);
      EXPECT_EQ(d.document().modified(), !yes);
      if (yes) {
        EXPECT_EQ(d.document().diskStamp(), stampOnDisk(path));
      }
      EXPECT_EQ(d.folder.names(), std::vector<std::string>{"memo.txt"});
    }
  }
}

TEST(ChangedOnDisk, SaveAsksOnlyAboutAChangeOfAnotherProgram) {
  DocumentEditor d;
  const std::string path = d.folder.write("memo.txt", "abc\r\n");
  d.open(path);
  // Saving twice: the file under the name is each time the one the editor wrote last.
  for (int save = 0; save < 2; ++save) {
    d.type("d");
    d.press(Qt::Key_S);
  }
  EXPECT_EQ(TempFolder::read(path), "\xA1\xA1" "abc\r\n");
  // A file that has gone is written again without asking: nothing of anyone's is lost.
  std::remove(path.c_str());
  d.type("d");
  d.press(Qt::Key_S);
  EXPECT_EQ(TempFolder::read(path), "\xA1\xA1\xA1" "abc\r\n");
  EXPECT_TRUE(d.editor.messages.shown.empty());
  // An unmodified document saved over a change would put the old text back: asked too; the
  // Enter key's answer, No, keeps the other program's file.
  rewriteInPlace(path, "theirs\r\n");
  d.press(Qt::Key_S);
  ASSERT_EQ(d.editor.messages.shown.size(), 1u);
  EXPECT_EQ(d.editor.messages.shown[0].text, changedSaveText(path));
  EXPECT_EQ(TempFolder::read(path), "theirs\r\n");
}

TEST(ChangedOnDisk, AnUnmodifiedDocumentIsOfferedTheNewFileOnce) {
  for (const Change& c : changes()) {
    SCOPED_TRACE(c.what);
    DocumentEditor d;
    const std::string path = d.folder.write("memo.txt", "abc\r\n");
    d.open(path);
    d.edit().setSelStart(2);
    EXPECT_EQ(d.files().offerReload(), Outcome::Done);  // nothing changed: nothing asked
    EXPECT_TRUE(d.editor.messages.shown.empty());

    c.make(path);
    d.answerPrompt(platform::mb::IdYes);
    EXPECT_EQ(d.files().offerReload(), Outcome::Done);
    ASSERT_EQ(d.editor.messages.shown.size(), 1u);
    EXPECT_EQ(d.editor.messages.shown[0].text, changedReloadText(path));
    EXPECT_EQ(d.editor.messages.shown[0].flags, YesNoDefaultNo);
    EXPECT_EQ(d.editor.messages.shown[0].title, "Koraven - MEMO.TXT");
    EXPECT_EQ(d.edit().text(), c.after);
    EXPECT_EQ(d.edit().selStart(), 2);  // the caret stays where it was
    EXPECT_FALSE(d.document().modified());
    EXPECT_EQ(d.document().diskStamp(), stampOnDisk(path));
    EXPECT_EQ(d.document().fileName(), path);
    // What was read is the file now: a Save writes without asking.
    d.type("d");
    d.press(Qt::Key_S);
    EXPECT_EQ(d.editor.messages.shown.size(), 1u);
    EXPECT_EQ(TempFolder::read(path), c.after.substr(0, 2) + "\xA1" + c.after.substr(2));
  }
}

TEST(ChangedOnDisk, DecliningKeepsTheTextAndIsNotAskedAgainForTheSameChange) {
  DocumentEditor d;
  const std::string path = d.folder.write("memo.txt", "abc\r\n");
  d.open(path);
  rewriteInPlace(path, "first change\r\n");
  d.answerPrompt(platform::mb::IdNo);
  EXPECT_EQ(d.files().offerReload(), Outcome::Cancelled);
  EXPECT_EQ(d.files().offerReload(), Outcome::Done);
  EXPECT_EQ(d.editor.messages.shown.size(), 1u);
  EXPECT_EQ(d.edit().text(), "abc\r\n");
  // A further change is a new question.
  rewriteInPlace(path, "second change, longer\r\n");
  d.answerPrompt(platform::mb::IdYes);
  d.files().offerReload();
  EXPECT_EQ(d.editor.messages.shown.size(), 2u);
  EXPECT_EQ(d.edit().text(), "second change, longer\r\n");
}

TEST(ChangedOnDisk, NothingIsOfferedOverTheUsersOwnChangesOrWithoutAFile) {
  {
    DocumentEditor d;
    const std::string path = d.folder.write("memo.txt", "abc\r\n");
    d.open(path);
    d.type("d");
    rewriteInPlace(path, "theirs\r\n");
    EXPECT_EQ(d.files().offerReload(), Outcome::Done);  // the next Save asks instead
    EXPECT_EQ(d.edit().text(), "\xA1" "abc\r\n");
    EXPECT_TRUE(d.editor.messages.shown.empty());
  }
  {
    // A file that has gone has nothing to read.
    DocumentEditor d;
    const std::string path = d.folder.write("memo.txt", "abc\r\n");
    d.open(path);
    std::remove(path.c_str());
    EXPECT_EQ(d.files().offerReload(), Outcome::Done);
    EXPECT_TRUE(d.editor.messages.shown.empty());
    EXPECT_EQ(d.edit().text(), "abc\r\n");
  }
  // The untitled document has no file, whatever lies under its name in the working folder.
  DocumentEditor untitled;
  untitled.folder.write("(無題)", "a file under the untitled name\r\n");
  const koraven::test::ScopedWorkingFolder inFolder(untitled.folder.dir());
  EXPECT_EQ(untitled.files().offerReload(), Outcome::Done);
  EXPECT_TRUE(untitled.editor.messages.shown.empty());
  EXPECT_EQ(untitled.edit().text(), "\r\n");
}

TEST(ChangedOnDisk, AFileGrownPastTheLimitIsRefusedAndTheTextStays) {
  DocumentEditor d;
  const std::string path = d.folder.write("memo.txt", "abc\r\n");
  d.open(path);
  rewriteInPlace(path, std::string(32001, 'a'));
  d.answerPrompt(platform::mb::IdYes);
  EXPECT_EQ(d.files().offerReload(), Outcome::Failed);
  ASSERT_EQ(d.editor.messages.shown.size(), 2u);
  EXPECT_EQ(d.editor.messages.shown[1].text, "ファイル " + path + " は大きすぎて\r\nKoravenでは扱えません。");
  EXPECT_EQ(d.edit().text(), "abc\r\n");
  EXPECT_EQ(d.document().fileName(), path);
  EXPECT_EQ(d.files().offerReload(), Outcome::Done);  // asked once
}

}  // namespace
}  // namespace koraven::document::test
