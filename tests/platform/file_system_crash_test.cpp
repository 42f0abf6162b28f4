// A save cut short by a power cut at any point of the file service's real sequence of calls
// leaves the old file or the new one, whole; one that reported success leaves the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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

// Each way a document's bytes are written.
struct Case {
  const char* what;
  std::function<void(TempFolder&)> before;        // the folder before the save
  const char* name;                               // what the save is given
  const char* lands;                              // where the bytes end up
  std::function<FileStatus(FileSystem&, const std::string&)> save;
};

FileStatus wholeFile(FileSystem& files, const std::string& path) { return files.writeFile(path, kNew); }

// As a conversion writes its output: block by block, then one commit.
FileStatus pieceByPiece(FileSystem& files, const std::string& path) {
  FileStatus status;
  std::unique_ptr<FileWriter> writer = files.beginWrite(path, &status);
  if (!writer) return status;
  for (size_t at = 0; at < kNew.size(); at += 7)
    if (status = writer->write(std::string_view(kNew).substr(at, 7)); !status.isOk()) return status;
  return writer->commit();
}

void oldFile(TempFolder& folder) { folder.write("memo.txt", kOld); }

TEST(FileSystemCrash, EveryCutLeavesTheOldFileOrTheNewOneWhole) {
  const Case cases[] = {
      {"replacing a file", oldFile, "memo.txt", "memo.txt", wholeFile},
      {"replacing it piece by piece", oldFile, "memo.txt", "memo.txt", pieceByPiece},
      {"a new name", [](TempFolder&) {}, "memo.txt", "memo.txt", wholeFile},
      {"through a link, whose target is replaced",
       [](TempFolder& folder) {
         fs::create_directory(folder.path("real"));
         folder.write("real/memo.txt", kOld);
         fs::create_symlink("real/memo.txt", folder.path("link.txt"));
       },
       "link.txt", "real/memo.txt", wholeFile},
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
        [&] { return c.save(*files, folder.path(c.name)).isOk(); },
        [&](bool saved) {
          const std::optional<std::string> now = held(target);
          if (saved) {
            EXPECT_EQ(now, kNew) << "a save that reported success was lost";
          } else {
            EXPECT_TRUE(now == old || now == kNew) << (now ? *now : "(no file)");
          }
          if (fs::exists(folder.path("link.txt"))) {
            EXPECT_TRUE(fs::is_symlink(folder.path("link.txt")));
          }
        });
    // Made, written, synced, closed, renamed, the folder opened, synced and closed.
    EXPECT_GE(calls, 8);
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
