// When the copy of unsaved work is written and when it goes, on the fake clock's timers.
#include "document/recovery_keeper.h"

#include <gtest/gtest.h>

#include "recovery_rig.h"
#include "support/scoped_env.h"

namespace koraven::document::test {
namespace {

constexpr milliseconds Pause = RecoveryKeeper::PauseBeforeCopy;
constexpr milliseconds Longest = RecoveryKeeper::LongestWithoutCopy;
constexpr milliseconds Tick{1};

struct KeeperTest : ::testing::Test {
  TempFolder folder;
  RecoveryRig rig{folder.path("state/koraven")};
};

TEST_F(KeeperTest, WrittenOncTypingPausesNeverOnEveryKey) {
  rig.type("a");
  rig.wait(Pause / 3);
  rig.type("b");
  rig.wait(Pause / 3);
  rig.type("c");
  // Each key starts the pause over: a whole pause after the last one, not after the first.
  rig.wait(Pause - Tick);
  EXPECT_TRUE(rig.look.copies().empty());
  rig.wait(Tick);
  ASSERT_TRUE(rig.look.onlyCopy());
  EXPECT_EQ(rig.look.onlyCopy()->text, "abc");
  // Nothing more is written while nothing changes.
  const auto written = rig.files.creates;
  rig.wait(Longest * 3);
  EXPECT_EQ(rig.files.creates, written);
}

TEST_F(KeeperTest, TypingOnWithoutAPauseIsStillCopiedAtTheLongest) {
  const milliseconds step = Pause / 2;
  milliseconds typedFor{0};
  while (rig.look.copies().empty() && typedFor < Longest * 2) {
    rig.type("x");
    rig.wait(step);
    typedFor += step;
  }
  EXPECT_EQ(typedFor, Longest);
  ASSERT_TRUE(rig.look.onlyCopy());
  EXPECT_EQ(rig.look.onlyCopy()->text.size(), static_cast<std::size_t>(Longest / step));
  // And again at the latest that long after the first change the copy does not hold.
  typedFor = {};
  const auto before = rig.look.onlyCopy()->text;
  while (rig.look.onlyCopy()->text == before && typedFor < Longest * 2) {
    rig.type("y");
    rig.wait(step);
    typedFor += step;
  }
  EXPECT_EQ(typedFor, Longest);
}

TEST_F(KeeperTest, TheCopyHoldsTheDocumentAsItStands) {
  const platform::DiskStamp stamp{.size = 5, .modifiedNs = 1'700'000'000'123'456'789, .device = 2049, .inode = 99};
  const FileFormat utf8{TextEncoding::Utf8, LineEnds::Lf, true};
  rig.edit.setText("\xA1\xD4\r\n");
  rig.document.read("/home/user/letter.txt", utf8, false, stamp);
  rig.settings.useThaiTrueType = true;
  rig.wait(milliseconds(61'000));
  rig.type("\x81\x9B");
  rig.wait(Pause);
  const auto copy = rig.look.onlyCopy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->fileName, "/home/user/letter.txt");
  EXPECT_EQ(copy->format, utf8);
  EXPECT_FALSE(copy->fromDoc);
  EXPECT_EQ(copy->diskStamp, stamp);
  EXPECT_TRUE(copy->heldInThaiTrueType);
  EXPECT_EQ(copy->keptAt, platform::fake::FakeClock::WallStart + std::chrono::seconds(61 + 3));
  EXPECT_EQ(copy->text, "\x81\x9B\xA1\xD4\r\n");
}

// Each way the document stops holding unsaved changes takes the copy away, and no copy comes
// back while nothing changes.
TEST_F(KeeperTest, TheCopyGoesOnceNothingIsUnsaved) {
  const struct {
    const char* how;
    void (*step)(RecoveryRig&);
  } ways[] = {
      {"saved", [](RecoveryRig& r) { r.document.markSaved(); }},
      {"another file read", [](RecoveryRig& r) { r.open("/home/user/other.txt", "other\r\n"); }},
      {"a new document", [](RecoveryRig& r) {
         r.edit.setText("\r\n");
         r.document.markModified();
         r.document.startNew();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    TempFolder shared;
    RecoveryRig r(shared.path("koraven"));
    r.type("unsaved");
    r.wait(Pause);
    ASSERT_EQ(r.look.copies().size(), 1u);
    const auto lock = r.look.names(".lock");
    r.type("more");
    way.step(r);
    EXPECT_TRUE(r.look.copies().empty());
    EXPECT_EQ(r.timers.running(), 0);
    r.wait(Longest * 2);
    EXPECT_TRUE(r.look.copies().empty());
    // The editor keeps its name: the lock stays while it runs.
    EXPECT_EQ(r.look.names(".lock"), lock);
  }
}

// The next start may run in another folder: a name given relative to this one is kept whole.
TEST_F(KeeperTest, TheCopyNamesTheDocumentByItsFullPath) {
  const struct {
    const char* name;
    std::string kept;
  } cases[] = {
      {"memo.txt", (std::filesystem::canonical(folder.dir()) / "memo.txt").string()},
      {"sub/../memo.txt", (std::filesystem::canonical(folder.dir()) / "sub/../memo.txt").string()},
      {"/home/user/memo.txt", "/home/user/memo.txt"},
      {"(無題)", "(無題)"},
  };
  koraven::test::ScopedWorkingFolder here(folder.dir());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.open(c.name, "");
    rig.type("a");
    rig.wait(Pause);
    ASSERT_TRUE(rig.look.onlyCopy());
    EXPECT_EQ(rig.look.onlyCopy()->fileName, c.kept);
  }
}

TEST_F(KeeperTest, AChangeThatIsSavedBeforeThePauseEndsLeavesNothing) {
  rig.type("a");
  rig.wait(Pause - Tick);
  rig.document.markSaved();
  rig.wait(Longest * 2);
  EXPECT_TRUE(rig.look.names().empty());
  EXPECT_EQ(rig.files.creates, 0);
}

TEST_F(KeeperTest, SaveAsFromTheMenuKeepsTheCopyUnderTheNewName) {
  rig.open("/home/user/memo.txt", "memo\r\n");
  rig.type("x");
  rig.wait(Pause);
  // Save As from the menu: a new name and a file written, the document still marked modified.
  rig.document.setFileName("/home/user/copy.txt");
  rig.document.written({}, {});
  rig.wait(Pause);
  ASSERT_TRUE(rig.look.onlyCopy());
  EXPECT_EQ(rig.look.onlyCopy()->fileName, "/home/user/copy.txt");
}

TEST_F(KeeperTest, ACopyThatCannotBeWrittenIsTriedAgainLater) {
  rig.files.failAt = platform::fake::FaultyFileSystem::FailAt::Create;
  rig.type("a");
  rig.wait(Pause);
  EXPECT_TRUE(rig.look.copies().empty());
  EXPECT_EQ(rig.files.failures, 1);
  EXPECT_TRUE(rig.messages.shown.empty());
  // No further key: the copy still comes, a while later.
  rig.wait(Longest - Tick);
  EXPECT_TRUE(rig.look.copies().empty());
  rig.wait(Tick);
  ASSERT_TRUE(rig.look.onlyCopy());
  EXPECT_EQ(rig.look.onlyCopy()->text, "a");
}

TEST_F(KeeperTest, ANewFolderIsForThisUserAlone) {
  rig.type("a");
  rig.wait(Pause);
  for (const char* made : {"state", "state/koraven"}) {
    SCOPED_TRACE(made);
    EXPECT_EQ(std::filesystem::status(folder.path(made)).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
  }
}

TEST_F(KeeperTest, ACleanCloseLeavesNothingAndAnEndWithoutOneLeavesTheCopy) {
  rig.type("a");
  rig.wait(Pause);
  rig.keeper.closedCleanly();
  EXPECT_TRUE(rig.look.names().empty());

  TempFolder shared;
  FolderLook look(shared.path("koraven"));
  {
    RecoveryRig killed(look.path);
    killed.type("b");
    killed.wait(Pause);
  }
  ASSERT_TRUE(look.onlyCopy());
  EXPECT_EQ(look.onlyCopy()->text, "b");
}

}  // namespace
}  // namespace koraven::document::test
