// The file service's folder calls and locks on real files: listing, making folders for this user
// alone, removing and renaming that outlive a power cut, and locks that one holder has at a time
// and that a killed process lets go.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/crashing_disk.h"
#include "platform/file_system.h"
#include "support/crash_points.h"
#include "support/temp_folder.h"

namespace koraven::platform {
namespace {

namespace fs = std::filesystem;
using Kind = FileStatus::Kind;
using koraven::test::TempFolder;

// A folder is listed in no fixed order, so names are sorted before they are compared.
std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// symlink_status looks at the name itself without following a link. The mask keeps the nine read,
// write and execute bits, so a set-group bit inherited from the parent folder does not upset a
// comparison.
fs::perms permissionsOf(const std::string& path) { return fs::symlink_status(path).permissions() & fs::perms::all; }

TEST(FileFolders, ListsEveryNameOfAFolder) {
  TempFolder folder;
  folder.write("a.copy", "a");
  folder.write(".hidden", "h");
  fs::create_directory(folder.path("sub"));
  fs::create_symlink("nowhere", folder.path("dangling"));
  // Starts with a name that is not in the folder, to show that a successful listing replaces the
  // vector instead of adding to it; the failures below must leave it alone.
  std::vector<std::string> names{"untouched"};
  ASSERT_TRUE(realFileSystem().listFolder(folder.dir().string(), &names).isOk());
  EXPECT_EQ(sorted(names), (std::vector<std::string>{".hidden", "a.copy", "dangling", "sub"}));

  names = {"untouched"};
  EXPECT_EQ(realFileSystem().listFolder(folder.path("missing"), &names).kind(), Kind::NotFound);
  EXPECT_EQ(realFileSystem().listFolder(folder.path("a.copy"), &names).kind(), Kind::ReadFailed);
  EXPECT_EQ(names, std::vector<std::string>{"untouched"});
}

TEST(FileFolders, MakesTheMissingFoldersForThisUserAlone) {
  TempFolder folder;
  fs::create_directory(folder.path("shared"));
  // Set outright because create_directory is subject to the process's umask; the later check needs
  // exactly 0755.
  fs::permissions(folder.path("shared"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
  // Two levels are missing, state and koraven, and both must come out as 0700, not just the last.
  const std::string deep = folder.path("shared/state/koraven");
  ASSERT_TRUE(realFileSystem().makeFolders(deep).isOk());
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(permissionsOf(folder.path("shared/state")), fs::perms::owner_all);
  EXPECT_EQ(permissionsOf(deep), fs::perms::owner_all);
  // A folder that was there keeps its permissions.
  EXPECT_EQ(permissionsOf(folder.path("shared")), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
  // Again: nothing to do. A trailing slash is the same folder.
  EXPECT_TRUE(realFileSystem().makeFolders(deep).isOk());
  EXPECT_TRUE(realFileSystem().makeFolders(deep + "/").isOk());

  folder.write("file", "x");
  EXPECT_EQ(realFileSystem().makeFolders(folder.path("file/koraven")).kind(), Kind::CreateFailed);
  // Something already exists under this name, but it is not a folder, so it must not pass for
  // "nothing to do".
  EXPECT_EQ(realFileSystem().makeFolders(folder.path("file")).kind(), Kind::CreateFailed);
}

TEST(FileFolders, RemovesANameButNeverAFolderOrALinksTarget) {
  TempFolder folder;
  folder.write("target", "kept");
  fs::create_symlink("target", folder.path("link"));
  folder.write("gone", "x");
  fs::create_directory(folder.path("sub"));
  EXPECT_TRUE(realFileSystem().removeFile(folder.path("gone")).isOk());
  EXPECT_TRUE(realFileSystem().removeFile(folder.path("link")).isOk());
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"sub", "target"}));
  EXPECT_EQ(folder.readName("target"), "kept");
  EXPECT_EQ(realFileSystem().removeFile(folder.path("gone")).kind(), Kind::NotFound);
  EXPECT_EQ(realFileSystem().removeFile(folder.path("sub")).kind(), Kind::NotRegular);
}

TEST(FileFolders, RenamesOverWhatWasThere) {
  TempFolder folder;
  folder.write("a.copy", "the copy");
  folder.write("a.damaged", "an older one");
  EXPECT_TRUE(realFileSystem().renameFile(folder.path("a.copy"), folder.path("a.damaged")).isOk());
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.damaged"});
  EXPECT_EQ(folder.readName("a.damaged"), "the copy");
  // The first rename took a.copy away, so the source is now missing.
  EXPECT_EQ(realFileSystem().renameFile(folder.path("a.copy"), folder.path("b")).kind(), Kind::NotFound);
}

// Done is done: a removal or a rename that reported success is still done after a power cut.
TEST(FileFolders, RemovalsAndRenamesOutliveAPowerCut) {
  TempFolder folder;
  fake::CrashingDisk disk;
  std::unique_ptr<FileSystem> files = fileSystemOver(disk);
  // Works on the real folder, past the disk, so that each run starts with a.copy already stored
  // and nothing left from the run before.
  const auto reset = [&] {
    fs::remove_all(folder.dir());
    fs::create_directory(folder.dir());
    folder.write("a.copy", "copy");
  };
  koraven::test::atEveryCrashPoint(
      disk, reset, [&] { return files->removeFile(folder.path("a.copy")).isOk(); },
      [&](bool removed) {
        // A removal that was cut short promises nothing: the name may be there or not, so only
        // success is checked.
        if (removed) {
          EXPECT_FALSE(folder.exists("a.copy"));
        }
      });
  koraven::test::atEveryCrashPoint(
      disk, reset, [&] { return files->renameFile(folder.path("a.copy"), folder.path("a.damaged")).isOk(); },
      [&](bool renamed) {
        // Exactly one of the two names exists, whether or not the rename reported success: never
        // both, never neither.
        EXPECT_NE(folder.exists("a.copy"), folder.exists("a.damaged"));
        if (renamed) {
          EXPECT_TRUE(folder.exists("a.damaged"));
        }
      });
}

TEST(FileFolders, OneHolderOfALockAtATime) {
  TempFolder folder;
  const std::string path = folder.path("a.lock");
  FileStatus status;
  std::unique_ptr<FileLock> first = realFileSystem().tryLock(path, &status);
  ASSERT_TRUE(first) << status.message();
  EXPECT_EQ(permissionsOf(path), fs::perms::owner_read | fs::perms::owner_write);
  // Another lock of the same process is another holder.
  EXPECT_FALSE(realFileSystem().tryLock(path, &status));
  EXPECT_EQ(status.kind(), Kind::Busy);
  first.reset();
  // The lock returned here is a temporary and is let go at the end of the statement.
  EXPECT_TRUE(realFileSystem().tryLock(path, &status));
  EXPECT_EQ(realFileSystem().tryLock(folder.path("missing/a.lock"), &status), nullptr);
  // The lock file cannot be made in a missing folder, and that must be told apart from Busy, which
  // means someone else holds it.
  EXPECT_EQ(status.kind(), Kind::CreateFailed);
}

// The lock belongs to the file under the name now: a holder that removed the name or had
// another file put there holds nothing anyone asks for.
TEST(FileFolders, ALockIsOnTheFileUnderTheNameNow) {
  TempFolder folder;
  const std::string path = folder.path("a.lock");
  FileStatus status;
  std::unique_ptr<FileLock> removedOne = realFileSystem().tryLock(path, &status);
  ASSERT_TRUE(removedOne);
  fs::remove(path);
  // removedOne is still held, but on a file that no longer has a name. This call makes a new file
  // under the path and locks that one.
  std::unique_ptr<FileLock> replacedOne = realFileSystem().tryLock(path, &status);
  ASSERT_TRUE(replacedOne) << status.message();
  folder.write("other", "");
  // Puts a different file under the path while replacedOne keeps its lock on the one pushed out,
  // so the next attempt must succeed.
  fs::rename(folder.path("other"), path);
  EXPECT_TRUE(realFileSystem().tryLock(path, &status)) << status.message();
}

TEST(FileFolders, AKilledProcessLetsItsLockGo) {
  TempFolder folder;
  const std::string path = folder.path("a.lock");
  // The child reports through the pipe once it has tried for the lock; without that the parent
  // could ask first and take it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileStatus status;
    std::unique_ptr<FileLock> held = realFileSystem().tryLock(path, &status);
    const char byte = held ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    // The child must never leave this branch, or it would run the rest of the tests as a second
    // process. Staying here also keeps held alive, so only the kill can release the lock.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own writing end, so if the child dies early the read returns 0 and
  // fails here instead of waiting for ever.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(byte, 'y');
  FileStatus status;
  EXPECT_FALSE(realFileSystem().tryLock(path, &status));
  EXPECT_EQ(status.kind(), Kind::Busy);
  ::kill(child, SIGKILL);
  int ended = 0;
  // A kill only sends the signal. Waiting for the child makes sure the process has ended, and its
  // lock with it, before the lock is tried again.
  ASSERT_EQ(::waitpid(child, &ended, 0), child);
  EXPECT_TRUE(realFileSystem().tryLock(path, &status)) << status.message();
}

TEST(FileFolders, AbsolutePathsFromTheCurrentFolder) {
  const std::string here = fs::current_path().string();
  EXPECT_EQ(absolutePath("memo.txt"), here + "/memo.txt");
  // The path is only joined to the current folder: ".." stays as it is, and an empty path stays
  // empty instead of becoming the folder.
  EXPECT_EQ(absolutePath("../memo.txt"), here + "/../memo.txt");
  EXPECT_EQ(absolutePath("/home/user/memo.txt"), "/home/user/memo.txt");
  EXPECT_EQ(absolutePath(""), "");
}

}  // namespace
}  // namespace koraven::platform
