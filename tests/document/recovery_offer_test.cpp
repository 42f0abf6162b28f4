// At start, the copies that ended editors left are offered back: Yes restores, No removes, a
// running editor's copy is never touched, a damaged one is set aside.
#include "document/recovery_offer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "recovery_rig.h"
#include "support/scoped_env.h"

namespace koraven::document::test {
namespace {

using platform::mb::IdNo;
using platform::mb::IdYes;
using program::Outcome;

constexpr milliseconds Pause = RecoveryKeeper::PauseBeforeCopy;

// Local times in the messages: Japan's, whatever the machine's zone.
struct JapanTime {
  JapanTime() { ::tzset(); }
  ~JapanTime() { ::tzset(); }
  koraven::test::ScopedEnv zone{"TZ", "JST-9"};
};

std::string everyByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

struct OfferTest : ::testing::Test {
  // An editor that typed text into the document at path, kept its copy after waitFirst and a
  // pause, and then ended without closing (killed): its copy stays.
  void endedEditor(const std::string& path, std::string_view text, milliseconds waitFirst = {},
                   bool heldInThaiTrueType = false) {
    RecoveryRig ended(shared);
    ended.settings.useThaiTrueType = heldInThaiTrueType;
    ended.open(path, "");
    ended.wait(waitFirst);
    ended.type(text);
    ended.wait(Pause);
    ASSERT_EQ(ended.keeper.folder().ownCopyPath().empty(), false);
  }
  std::unique_ptr<RecoveryRig> starting(std::initializer_list<int> answers) {
    auto rig = std::make_unique<RecoveryRig>(shared);
    rig->messages.answers.assign(answers);
    return rig;
  }

  JapanTime japan;
  TempFolder folder;
  std::string shared = folder.path("koraven");
  FolderLook look{shared};
};

TEST_F(OfferTest, YesPutsTheTextBackByteForByteUnderItsNameMarkedModified) {
  const platform::DiskStamp stamp{.size = 5, .modifiedNs = 1'700'000'000'000'000'001, .device = 2049, .inode = 7};
  const FileFormat utf8{TextEncoding::Utf8, LineEnds::Lf, true};
  {
    RecoveryRig ended(shared);
    ended.edit.setText("x");
    ended.document.read("/home/user/memo.txt", utf8, false, stamp);
    ended.edit.setSelStart(1);
    ended.type(everyByte());
    ended.wait(Pause);
  }
  const auto leftName = look.copies();
  ASSERT_EQ(leftName.size(), 1u);

  auto rig = starting({IdYes});
  rig->edit.setText("opened at start\r\n");
  rig->edit.setSelStart(5);
  EXPECT_EQ(rig->offer(), Outcome::Done);

  ASSERT_EQ(rig->messages.shown.size(), 1u);
  const auto& asked = rig->messages.shown[0];
  // Kept 3 s after 14:03:25 UTC: 23:03 in Japan.
  EXPECT_EQ(asked.text,
            "ファイル /home/user/memo.txt の保存されていない内容が残っています。\n\n"
            "2024/05/06 23:03 の時点の内容を復元しますか?\n\n"
            "「いいえ」で破棄します。「キャンセル」では次に起動するときまで残します。");
  EXPECT_EQ(asked.flags, platform::mb::YesNoCancel | platform::mb::IconExclamation);
  EXPECT_EQ(asked.title, "Koraven");

  EXPECT_EQ(rig->edit.text(), "x" + everyByte());
  EXPECT_EQ(rig->edit.selStart(), 0);
  const Document& d = rig->document;
  EXPECT_EQ(d.fileName(), "/home/user/memo.txt");
  EXPECT_EQ(d.format(), utf8);
  EXPECT_FALSE(d.openedFromDoc());
  EXPECT_EQ(d.diskStamp(), stamp);
  EXPECT_TRUE(d.modified());

  // The copy is this editor's now, as it stands: no other start takes it, and the next
  // pause writes the same file.
  EXPECT_EQ(look.copies(), leftName);
  auto other = starting({IdYes});
  EXPECT_EQ(other->offer(), Outcome::Cancelled);
  EXPECT_TRUE(other->messages.shown.empty());
  rig->type("!");
  rig->wait(Pause);
  EXPECT_EQ(look.copies(), leftName);
  EXPECT_EQ(look.onlyCopy()->text, "!x" + everyByte());
}

// The edit box counts the file's length in the restored document's own form (here UTF-8 with a
// byte-order mark and lone LF line ends), not in the one of the document it replaced.
TEST_F(OfferTest, TheRestoredDocumentIsLimitedInItsOwnFileForm) {
  {
    RecoveryRig ended(shared);
    ended.edit.setText("");
    ended.document.read("/home/user/utf8.txt", {TextEncoding::Utf8, LineEnds::Lf, true}, false, {});
    ended.type("\xA1\r\n");
    ended.wait(Pause);
  }
  auto rig = starting({IdYes});
  EXPECT_EQ(rig->offer(), Outcome::Done);
  // The byte-order mark, ก in three bytes, one LF.
  EXPECT_EQ(rig->edit.fileLength(), 3 + 3 + 1);
}

TEST_F(OfferTest, NoRemovesTheCopy) {
  endedEditor("/home/user/memo.txt", "lost on purpose");
  auto rig = starting({IdNo});
  rig->edit.setText("\r\n");
  EXPECT_EQ(rig->offer(), Outcome::Cancelled);
  EXPECT_EQ(rig->messages.shown.size(), 1u);
  EXPECT_EQ(rig->edit.text(), "\r\n");
  EXPECT_FALSE(rig->document.modified());
  EXPECT_TRUE(look.names().empty());
}

// Cancel (also Esc and the close button) loses nothing: the copy asked about and those not yet
// offered are offered again at the next start.
TEST_F(OfferTest, CancelKeepsEveryCopyForTheNextStart) {
  endedEditor("/home/user/older.txt", "older", milliseconds(0));
  endedEditor("/home/user/newest.txt", "newest", milliseconds(20 * 60 * 1000));
  const auto names = look.names();

  auto rig = starting({platform::mb::IdCancel});
  rig->edit.setText("opened at start");
  EXPECT_EQ(rig->offer(), Outcome::Cancelled);
  ASSERT_EQ(rig->messages.shown.size(), 1u);
  EXPECT_EQ(rig->edit.text(), "opened at start");
  EXPECT_EQ(look.names(), names);

  auto next = starting({IdNo, IdYes});
  EXPECT_EQ(next->offer(), Outcome::Done);
  ASSERT_EQ(next->messages.shown.size(), 2u);
  EXPECT_NE(next->messages.shown[0].text.find("/home/user/newest.txt"), std::string::npos);
  EXPECT_EQ(next->edit.text(), "older");
}

TEST_F(OfferTest, ARunningEditorsCopyIsNeverOffered) {
  RecoveryRig running(shared);
  running.type("still being typed");
  running.wait(Pause);
  const auto names = look.names();
  const std::string bytes = TempFolder::read(running.keeper.folder().ownCopyPath());

  auto rig = starting({IdYes, IdNo});
  EXPECT_EQ(rig->offer(), Outcome::Cancelled);
  EXPECT_TRUE(rig->messages.shown.empty());
  EXPECT_EQ(look.names(), names);
  EXPECT_EQ(TempFolder::read(running.keeper.folder().ownCopyPath()), bytes);
}

TEST_F(OfferTest, TheNewestIsOfferedFirstAndTheOthersWaitAfterAYes) {
  endedEditor("/home/user/older.txt", "older", milliseconds(0));
  endedEditor("/home/user/newest.txt", "newest", milliseconds(20 * 60 * 1000));
  endedEditor("/home/user/newer.txt", "newer", milliseconds(10 * 60 * 1000));

  auto rig = starting({IdNo, IdYes});
  EXPECT_EQ(rig->offer(), Outcome::Done);
  ASSERT_EQ(rig->messages.shown.size(), 2u);
  EXPECT_NE(rig->messages.shown[0].text.find("/home/user/newest.txt"), std::string::npos);
  EXPECT_NE(rig->messages.shown[0].text.find("2024/05/06 23:23"), std::string::npos);
  EXPECT_NE(rig->messages.shown[1].text.find("/home/user/newer.txt"), std::string::npos);
  EXPECT_EQ(rig->edit.text(), "newer");
  EXPECT_EQ(look.copies().size(), 2u);  // the one taken and the one left for later

  // The next start offers what is left.
  auto next = starting({IdYes});
  EXPECT_EQ(next->offer(), Outcome::Done);
  ASSERT_EQ(next->messages.shown.size(), 1u);
  EXPECT_NE(next->messages.shown[0].text.find("/home/user/older.txt"), std::string::npos);
  EXPECT_EQ(next->edit.text(), "older");
}

TEST_F(OfferTest, ACopyThatCannotBeReadIsSetAsideWithAMessage) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
  } damaged[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "\x7f" "ELF\x02\x01"; }},
      {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
      {"not a file", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    TempFolder here;
    const std::string folderPath = here.path("koraven");
    std::filesystem::create_directories(folderPath);
    const std::string path = folderPath + "/0123456789abcdef.copy";
    d.make(path);
    {
      RecoveryRig ended(folderPath);
      ended.type("whole");
      ended.wait(Pause);
    }
    RecoveryRig rig(folderPath);
    rig.messages.answers = {platform::mb::IdOk, IdYes};
    EXPECT_EQ(rig.offer(), Outcome::Done);
    ASSERT_EQ(rig.messages.shown.size(), 2u);
    EXPECT_EQ(rig.messages.shown[0].text, "復元用のファイル " + path + " は壊れているため読み込めません。\n\n" +
                                              folderPath + "/0123456789abcdef.damaged に残しました。");
    EXPECT_EQ(rig.messages.shown[0].flags, platform::mb::Ok | platform::mb::IconExclamation);
    // The start went on to the good copy.
    EXPECT_EQ(rig.edit.text(), "whole");
    // Set aside where no start looks again.
    EXPECT_EQ(FolderLook(folderPath).names(".damaged"), std::vector<std::string>{"0123456789abcdef.damaged"});
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(folderPath + "/0123456789abcdef.lock"));
    RecoveryRig next(folderPath);
    EXPECT_EQ(next.offer(), Outcome::Cancelled);
    EXPECT_TRUE(next.messages.shown.empty());
  }
}

// The copy says which set its text is in; the edit box takes it in the set it holds now.
TEST_F(OfferTest, TheTextComesBackInTheSetTheEditBoxHoldsNow) {
  const struct {
    bool heldThen, heldNow;
    const char* kept;
    const char* restored;
  } cases[] = {
      {true, true, "\xBB\x81\x9B", "\xBB\x81\x9B"},
      {true, false, "\xBB\x81\x9B", "\xBB\xD4\xE8"},
      {false, true, "\xBB\xD4\xE8", "\xBB\x81\x9B"},
      {false, false, "\xBB\xD4\xE8", "\xBB\xD4\xE8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "held then " << c.heldThen << ", now " << c.heldNow);
    TempFolder here;
    const std::string folderPath = here.path("koraven");
    {
      RecoveryRig ended(folderPath);
      ended.settings.useThaiTrueType = c.heldThen;
      ended.type(c.kept);
      ended.wait(Pause);
    }
    RecoveryRig rig(folderPath);
    rig.settings.useThaiTrueType = c.heldNow;
    rig.messages.answers = {IdYes};
    EXPECT_EQ(rig.offer(), Outcome::Done);
    EXPECT_EQ(rig.edit.text(), c.restored);
  }
}

TEST_F(OfferTest, OtherFilesInTheFolderAndAMissingFolderAreLeftAlone) {
  RecoveryRig none(shared);
  EXPECT_EQ(none.offer(), Outcome::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(shared));

  std::filesystem::create_directories(shared);
  for (const char* name : {"notes.txt", "ABCDEF0123456789.copy", "0123.copy", "0123456789abcdef.copy.bak"})
    std::ofstream(shared + "/" + name) << "not ours";
  const auto names = look.names();
  auto rig = starting({IdYes});
  EXPECT_EQ(rig->offer(), Outcome::Cancelled);
  EXPECT_TRUE(rig->messages.shown.empty());
  EXPECT_EQ(look.names(), names);
}

TEST_F(OfferTest, ALockLeftWithoutItsCopyIsCleared) {
  std::filesystem::create_directories(shared);
  std::ofstream(shared + "/0123456789abcdef.lock");
  RecoveryRig running(shared);
  running.type("x");
  running.wait(Pause);
  auto rig = starting({});
  rig->offer();
  // The running editor's lock stays; the one nobody holds is gone.
  EXPECT_EQ(look.names(".lock").size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(shared + "/0123456789abcdef.lock"));
}

}  // namespace
}  // namespace koraven::document::test
