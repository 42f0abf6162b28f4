// A file system for tests that forwards to a real one and fails one step on demand.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace koraven::platform::fake {

// Forwards every call (to the real file system by default, so tests use real files in a
// temporary folder) and fails the chosen step the chosen time. An injected failure behaves as
// the real one does: the writer is abandoned, so the old file stays and the temporary file
// is removed.
class FaultyFileSystem : public FileSystem {
 public:
  enum class FailAt { Nothing, Read, Create, Write, Flush, Rename };

  explicit FaultyFileSystem(FileSystem& inner = realFileSystem()) : inner_(inner) {}

  FileStatus readFile(const std::string& path, std::string* bytes, std::size_t maxBytes = NoLimit,
                      DiskStamp* read = nullptr) override;
  bool exists(const std::string& path) override { return inner_.exists(path); }
  FileStatus stampNow(const std::string& path, DiskStamp* now) override { return inner_.stampNow(path, now); }
  FileStatus createNew(const std::string& path, DiskStamp* created = nullptr) override;
  std::unique_ptr<FileWriter> beginWrite(const std::string& path, FileStatus* status) override;
  int removeStaleTemporaries(const std::string& path) override {
    ++cleanups;
    return inner_.removeStaleTemporaries(path);
  }
  FileStatus listFolder(const std::string& folder, std::vector<std::string>* names) override {
    return inner_.listFolder(folder, names);
  }
  FileStatus makeFolders(const std::string& folder) override { return inner_.makeFolders(folder); }
  FileStatus removeFile(const std::string& path) override { return inner_.removeFile(path); }
  FileStatus renameFile(const std::string& from, const std::string& to) override {
    return inner_.renameFile(from, to);
  }
  std::unique_ptr<FileLock> tryLock(const std::string& path, FileStatus* status) override {
    return inner_.tryLock(path, status);
  }

  FailAt failAt = FailAt::Nothing;
  int failOn = 1;  // the failOn-th time the step is reached fails (from 1); the others pass
  std::string reason = "injected failure";
  // Runs after each read, before the caller goes on: another program's moment to change the file.
  std::function<void(const std::string& path)> afterRead;
  // Runs before each write of a writer begun here: another program's moment to change a file
  // the caller is still reading.
  std::function<void()> beforeWrite;

  // How often each step was reached, failed times included. A commit reaches the flush and
  // then, when that passed, the rename (the step that puts the file in place).
  int reads = 0, creates = 0, writes = 0, flushes = 0, renames = 0, cleanups = 0;
  int failures = 0;  // injected so far

  // Counts the step and tells whether it is the one to fail now.
  bool reach(FailAt step);

 private:
  FileSystem& inner_;
};

}  // namespace koraven::platform::fake
