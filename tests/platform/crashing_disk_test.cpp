// The crashing disk's model of a power cut: bytes as of their file's last fsync, names as of
// their folder's last fsync.
#include "platform/fake/crashing_disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace koraven::platform::fake {
namespace {

using koraven::test::TempFolder;

// The calls of a test, on the names of one folder.
struct Steps {
  // Both are held by reference, so the disk and the folder must outlive the steps; the tests
  // declare them first.
  CrashingDisk& disk;
  TempFolder& folder;

  // A new file from a temporary name, then renamed to name by the step that wants it.
  int make(std::string* made) {
    // The X's are replaced in place with the name really made, so the call needs a writable
    // buffer, and the path is handed out only after it.
    std::string pattern = folder.path(".tmpXXXXXX");
    const int fd = disk.makeTemporary(pattern.data());
    EXPECT_GE(fd, 0);
    *made = pattern;
    return fd;
  }
  void write(int fd, std::string_view bytes) {
    // The count is unsigned and the result signed, hence the cast; a short write fails the step
    // just as -1 does.
    EXPECT_EQ(disk.write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void sync(int fd) { EXPECT_EQ(disk.fsync(fd), 0); }
  void close(int fd) { EXPECT_EQ(disk.close(fd), 0); }
  // Opened, synced and closed through the disk under test, since a sync made past it would not
  // count in its model. ASSERT_GE leaves only this function, so the calling test goes on after a
  // failure.
  void syncFolder() {
    const int fd = disk.openFolder(folder.dir().c_str());
    ASSERT_GE(fd, 0);
    sync(fd);
    close(fd);
  }
  // The two arguments differ: from is a full path, as make hands it out, while name is a bare name
  // inside the folder.
  void rename(const std::string& from, const std::string& name) {
    EXPECT_EQ(disk.rename(from.c_str(), folder.path(name).c_str()), 0);
  }
  void unlink(const std::string& name) { EXPECT_EQ(disk.unlink(folder.path(name).c_str()), 0); }
  int create(const std::string& name) {
    const int fd = disk.createNew(folder.path(name).c_str());
    EXPECT_GE(fd, 0);
    return fd;
  }
  int overwrite(const std::string& name) {
    const int fd = disk.openToOverwrite(folder.path(name).c_str());
    EXPECT_GE(fd, 0);
    return fd;
  }
  void truncate(int fd, off_t size) { EXPECT_EQ(disk.truncate(fd, size), 0); }
  // A whole file under name: written, synced, closed, renamed into place.
  void put(const std::string& name, std::string_view bytes, bool syncIt = true) {
    // The sync has to come before the close, while the descriptor is still open. The folder is
    // never synced here, so on its own a put does not survive the cut; a case that wants the name
    // kept calls syncFolder afterwards.
    std::string made;
    const int fd = make(&made);
    write(fd, bytes);
    if (syncIt) sync(fd);
    close(fd);
    rename(made, name);
  }
};

// Reads the real folder, not the disk's records. Since names and bytes are compared as one map, a
// temporary name left behind fails a case just as wrong bytes do.
std::map<std::string, std::string> contents(TempFolder& folder) {
  std::map<std::string, std::string> found;
  for (const std::string& name : folder.names()) found[name] = TempFolder::read(folder.path(name));
  return found;
}

// Each case starts from a folder holding "old" and ends with the power cut.
TEST(CrashingDisk, KeepsOnlyWhatWasSynced) {
  using Folder = std::map<std::string, std::string>;
  const struct {
    const char* what;
    std::function<void(Steps&)> steps;
    Folder after;
  } cases[] = {
      {"nothing synced: the new file is gone", [](Steps& s) { s.put("a", "new", false); },
       {{"old", "old"}}},
      {"the file synced, not its folder: gone", [](Steps& s) { s.put("a", "new"); },
       {{"old", "old"}}},
      {"the folder synced, not the file: the name with no bytes",
       [](Steps& s) {
         s.put("a", "new", false);
         s.syncFolder();
       },
       {{"a", ""}, {"old", "old"}}},
      {"both synced: there",
       [](Steps& s) {
         s.put("a", "new");
         s.syncFolder();
       },
       {{"a", "new"}, {"old", "old"}}},
      {"bytes after the sync are lost",
       [](Steps& s) {
         std::string made;
         const int fd = s.make(&made);
         s.write(fd, "kept");
         s.sync(fd);
         // These five bytes reach the file after its fsync. The folder's sync further down keeps
         // the name "a" but does nothing for them, so the file comes back as "kept".
         s.write(fd, " lost");
         s.close(fd);
         s.rename(made, "a");
         s.syncFolder();
       },
       {{"a", "kept"}, {"old", "old"}}},
      {"a rename over a file without the folder's sync is undone",
       [](Steps& s) { s.put("old", "new"); }, {{"old", "old"}}},
      {"a rename over a file with the folder's sync stays",
       [](Steps& s) {
         s.put("old", "new");
         s.syncFolder();
       },
       {{"old", "new"}}},
      {"a removal without the folder's sync is undone", [](Steps& s) { s.unlink("old"); },
       {{"old", "old"}}},
      {"a removal with the folder's sync stays",
       [](Steps& s) {
         s.unlink("old");
         s.syncFolder();
       },
       {}},
      {"the folder's sync keeps only what came before it",
       [](Steps& s) {
         s.put("old", "first");
         s.syncFolder();
         // The cut goes back to the last folder sync and not to the start of the case: the file
         // returns to "first", not to "old".
         s.put("old", "second");
       },
       {{"old", "first"}}},
      {"a new name made in place, its folder not synced: gone",
       [](Steps& s) {
         // Created under its final name, without a rename. Syncing the file keeps its bytes but
         // not the entry in the folder, so the name still goes.
         const int fd = s.create("a");
         s.write(fd, "new");
         s.sync(fd);
         s.close(fd);
       },
       {{"old", "old"}}},
      {"a new name made in place with its folder synced: there",
       [](Steps& s) {
         const int fd = s.create("a");
         s.write(fd, "new");
         s.sync(fd);
         s.close(fd);
         s.syncFolder();
       },
       {{"a", "new"}, {"old", "old"}}},
      {"a file written over in place, not synced: the old bytes",
       [](Steps& s) {
         const int fd = s.overwrite("old");
         s.write(fd, "n");
         // Writing "n" over "old" gives "nld", and the cut to length 1 leaves "n". Neither step is
         // synced, so both are undone.
         s.truncate(fd, 1);
         s.close(fd);
       },
       {{"old", "old"}}},
      {"a file written over in place and synced: the new bytes, no folder needed",
       [](Steps& s) {
         const int fd = s.overwrite("old");
         s.write(fd, "n");
         s.truncate(fd, 1);
         s.sync(fd);
         s.close(fd);
       },
       {{"old", "n"}}},
      {"written over in place, synced half way: what was synced, old bytes beyond it",
       [](Steps& s) {
         const int fd = s.overwrite("old");
         s.write(fd, "N");
         // At this sync the file holds "Nld", three bytes. The truncate that follows is not
         // synced, so the old length comes back with the old tail.
         s.sync(fd);
         s.truncate(fd, 1);
         s.close(fd);
       },
       {{"old", "Nld"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    // Written past the disk, so the model takes it as having been safely stored before the first
    // step.
    folder.write("old", "old");
    CrashingDisk disk;
    Steps steps{disk, folder};
    c.steps(steps);
    // The crash itself rewrites the real folder to what would have survived, so the contents are
    // read only after it.
    disk.crash();
    EXPECT_EQ(contents(folder), c.after);
  }
}

TEST(CrashingDisk, FilesItNeverTouchedStayAsTheyAre) {
  TempFolder folder;
  folder.write("other", "other");
  CrashingDisk disk;
  Steps steps{disk, folder};
  // The file is synced but its folder is not, so "a" must vanish, while "other", which the disk
  // never saw, must not be swept away with it.
  steps.put("a", "new");
  disk.crash();
  EXPECT_EQ(contents(folder), (std::map<std::string, std::string>{{"other", "other"}}));
}

TEST(CrashingDisk, AfterTheCutEveryCallFailsUntilTheRestart) {
  TempFolder folder;
  folder.write("old", "old");
  CrashingDisk disk;
  Steps steps{disk, folder};
  std::string made;
  const int fd = steps.make(&made);
  // The one call allowed is the makeTemporary already made by make, so the power goes at the
  // write. Calls refused after the cut are not counted, which is why calls is still 1 below.
  disk.crashAfter = 1;  // the write is not made
  EXPECT_EQ(disk.write(fd, "x", 1), -1);
  EXPECT_EQ(errno, EIO);
  EXPECT_TRUE(disk.crashed());
  EXPECT_EQ(disk.fsync(fd), -1);
  EXPECT_EQ(disk.rename(made.c_str(), folder.path("old").c_str()), -1);
  EXPECT_EQ(disk.unlink(folder.path("old").c_str()), -1);
  EXPECT_EQ(disk.close(fd), 0);  // still released
  EXPECT_EQ(disk.calls, 1);
  EXPECT_EQ(contents(folder), (std::map<std::string, std::string>{{"old", "old"}}));

  disk.restart();
  // Lifts the limit; with 1 still set, the put and the folder sync below could not all be made.
  disk.crashAfter = -1;
  steps.put("old", "new");
  steps.syncFolder();
  disk.crash();
  EXPECT_EQ(contents(folder), (std::map<std::string, std::string>{{"old", "new"}}));
}

}  // namespace
}  // namespace koraven::platform::fake
