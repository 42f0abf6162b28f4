// A save cut short by a power cut at any point of the file service's real sequence of calls
// leaves the old file or the new one, whole; one that reported success leaves the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/disk_calls.h"
#include "platform/fake/crashing_disk.h"
#include "platform/file_system.h"
#include "support/crash_points.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace koraven::platform {
namespace {

namespace fs = std::filesystem;
using fake::CrashingDisk;
using koraven::test::TempFolder;

const std::string kOld = "\xBB\xD4\r\nthe old text\r\n";
const std::string kNew = "\xA1\xA2\xA3\r\nthe new text, longer than the old one\r\n";

// What the name holds; nullopt when there is no file.
std::optional<std::string> held(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  return TempFolder::read(path);
}

// A text long enough that the disk is told to start writing it back while it is being written.
const std::string& longNew() {
  static const std::string text = [] {
    std::string t;
    while (t.size() < (std::size_t{9} << 20)) t += kNew;
    return t;
  }();
  return text;
}

using Save = std::function<FileStatus(FileSystem&, const std::string& path, const std::string& bytes)>;

// Each way a document's bytes are written.
struct Case {
  const char* what;
  std::function<void(TempFolder&)> before;  // the folder before the save
  const char* name;                         // what the save is given
  const char* lands;                        // where the bytes end up
  Save save;
  const std::string& bytes;                 // what is saved
  int calls;                                // the least the sequence takes
};

FileStatus wholeFile(FileSystem& files, const std::string& path, const std::string& bytes) {
  return files.writeFile(path, bytes);
}

// As a conversion writes its output: block by block, then one commit.
Save pieceByPiece(std::size_t piece) {
  return [piece](FileSystem& files, const std::string& path, const std::string& bytes) {
    FileStatus status;
    std::unique_ptr<FileWriter> writer = files.beginWrite(path, &status);
    if (!writer) return status;
    for (size_t at = 0; at < bytes.size(); at += piece)
      if (status = writer->write(std::string_view(bytes).substr(at, piece)); !status.isOk()) return status;
    return writer->commit();
  };
}

void oldFile(TempFolder& folder) { folder.write("memo.txt", kOld); }

TEST(FileSystemCrash, EveryCutLeavesTheOldFileOrTheNewOneWhole) {
  // Made, written, synced, closed, renamed, the folder opened, synced and closed: 8 calls; the
  // long text takes ten writes and one start of the write-back.
  const Case cases[] = {
      {"replacing a file", oldFile, "memo.txt", "memo.txt", wholeFile, kNew, 8},
      {"replacing it piece by piece", oldFile, "memo.txt", "memo.txt", pieceByPiece(7), kNew, 8},
      {"replacing it with a long text, piece by piece", oldFile, "memo.txt", "memo.txt",
       pieceByPiece(std::size_t{1} << 20), longNew(), 8 + 9 + 1},
      {"a new name", [](TempFolder&) {}, "memo.txt", "memo.txt", wholeFile, kNew, 8},
      {"through a link, whose target is replaced",
       [](TempFolder& folder) {
         fs::create_directory(folder.path("real"));
         folder.write("real/memo.txt", kOld);
         fs::create_symlink("real/memo.txt", folder.path("link.txt"));
       },
       "link.txt", "real/memo.txt", wholeFile, kNew, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    CrashingDisk disk;
    std::unique_ptr<FileSystem> files = fileSystemOver(disk);
    std::optional<std::string> old;
    const std::string target = folder.path(c.lands);
    const int calls = koraven::test::atEveryCrashPoint(
        disk,
        [&] {
          fs::remove_all(folder.dir());
          fs::create_directory(folder.dir());
          c.before(folder);
          old = held(target);
        },
        [&] { return c.save(*files, folder.path(c.name), c.bytes).isOk(); },
        [&](bool saved) {
          const std::optional<std::string> now = held(target);
          if (saved) {
            EXPECT_TRUE(now == c.bytes) << "a save that reported success was lost";
          } else {
            EXPECT_TRUE(now == old || now == c.bytes) << (now ? now->substr(0, 80) : "(no file)");
          }
          if (fs::exists(folder.path("link.txt"))) {
            EXPECT_TRUE(fs::is_symlink(folder.path("link.txt")));
          }
        });
    EXPECT_GE(calls, c.calls);
  }
}

// A name typed into the Open dialog: after a cut there is no file or an empty one, and once
// the creation reported success the empty file is there.
TEST(FileSystemCrash, ANewEmptyFileIsThereOnceMade) {
  TempFolder folder;
  CrashingDisk disk;
  std::unique_ptr<FileSystem> files = fileSystemOver(disk);
  const std::string path = folder.path("new.txt");
  const int calls = koraven::test::atEveryCrashPoint(
      disk, [&] { fs::remove(path); }, [&] { return files->createNew(path).isOk(); },
      [&](bool made) {
        const std::optional<std::string> now = held(path);
        if (made) {
          EXPECT_EQ(now, "") << "a file that was made is lost";
        } else {
          EXPECT_TRUE(!now || now->empty()) << *now;
        }
      });
  // Made, synced, closed, the folder opened, synced and closed.
  EXPECT_GE(calls, 6);
}

// The folder refuses the temporary file.
class NoTemporaries : public DiskCalls {
 public:
  explicit NoTemporaries(DiskCalls& inner) : inner_(inner) {}
  int makeTemporary(char*) override {
    errno = EACCES;
    return -1;
  }
  int openFolder(const char* path) override { return inner_.openFolder(path); }
  int createNew(const char* path) override { return inner_.createNew(path); }
  int openToOverwrite(const char* path) override { return inner_.openToOverwrite(path); }
  int truncate(int fd, off_t size) override { return inner_.truncate(fd, size); }
  ssize_t write(int fd, const void* bytes, size_t size) override { return inner_.write(fd, bytes, size); }
  int fsync(int fd) override { return inner_.fsync(fd); }
  int startWriteBack(int fd, off_t offset, off_t size) override { return inner_.startWriteBack(fd, offset, size); }
  int close(int fd) override { return inner_.close(fd); }
  int rename(const char* from, const char* to) override { return inner_.rename(from, to); }
  int unlink(const char* path) override { return inner_.unlink(path); }

 private:
  DiskCalls& inner_;
};

// The one save that cannot promise the old file or the new one: written over in place where the
// folder takes no temporary file. A save that reported success leaves the new text; a cut
// before that leaves the file under its name, with what had reached the disk by then: the old
// text, the new one, or the new bytes over the start of the old.
TEST(FileSystemCrash, InPlaceOnlyASaveThatReportedSuccessPromisesTheNewText) {
  for (const bool longer : {false, true}) {
    SCOPED_TRACE(longer ? "the new text longer" : "the new text shorter");
    TempFolder folder;
    CrashingDisk disk;
    NoTemporaries refusing(disk);
    std::unique_ptr<FileSystem> files = fileSystemOver(refusing);
    const std::string path = folder.path("memo.txt");
    const std::string old = longer ? kOld : kNew;
    const std::string fresh = longer ? kNew : kOld;
    std::set<std::string> seen;
    const int calls = koraven::test::atEveryCrashPoint(
        disk, [&] { folder.write("memo.txt", old); }, [&] { return files->writeFile(path, fresh).isOk(); },
        [&](bool saved) {
          const std::optional<std::string> now = held(path);
          ASSERT_TRUE(now) << "the name was lost";
          if (saved) {
            EXPECT_EQ(*now, fresh) << "a save that reported success was lost";
          } else {
            const std::string overwritten = fresh + old.substr(std::min(old.size(), fresh.size()));
            EXPECT_TRUE(*now == old || *now == fresh || *now == overwritten) << *now;
          }
          seen.insert(*now);
          EXPECT_EQ(folder.names(), std::vector<std::string>{"memo.txt"});
        });
    // Opened, written, cut to length, synced, closed: the folder is not touched.
    EXPECT_GE(calls, 5);
    EXPECT_TRUE(seen.count(old)) << "no cut left the old text";
  }
}

TEST(FileSystemCrash, ABareNameSyncsTheWorkingFolder) {
  TempFolder folder;
  koraven::test::ScopedWorkingFolder inside(folder.dir());
  CrashingDisk disk;
  std::unique_ptr<FileSystem> files = fileSystemOver(disk);
  koraven::test::atEveryCrashPoint(
      disk, [&] { folder.write("memo.txt", kOld); },
      [&] { return files->writeFile("memo.txt", kNew).isOk(); },
      [&](bool saved) {
        const std::string now = folder.readName("memo.txt");
        if (saved) {
          EXPECT_EQ(now, kNew);
        } else {
          EXPECT_TRUE(now == kOld || now == kNew) << now;
        }
      });
}

}  // namespace
}  // namespace koraven::platform
