// The kernel's disk calls.
#include "platform/disk_calls.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace koraven::platform {
namespace {

// Passes each disk call straight to the kernel and returns its result with errno untouched;
// nothing is retried, so short writes and interrupted calls are the caller's to handle. The class
// holds no state, and kernelDiskCalls hands out one shared object.
class KernelDiskCalls final : public DiskCalls {
 public:
  int makeTemporary(char* pathTemplate) override { return ::mkostemp(pathTemplate, O_CLOEXEC); }
  int openFolder(const char* path) override {
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  int createNew(const char* path) override {
    // The umask cuts 0666 down: under 022 the file gets 0644.
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  }
  // Without O_TRUNC the old bytes stay, so a shorter text keeps the old tail until truncate cuts
  // it.
  int openToOverwrite(const char* path) override { return ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY); }
  int truncate(int fd, off_t size) override { return ::ftruncate(fd, size); }
  ssize_t write(int fd, const void* bytes, size_t size) override {
    return ::write(fd, bytes, size);
  }
  int fsync(int fd) override { return ::fsync(fd); }
  int startWriteBack(int fd, off_t offset, off_t size) override {
    return ::sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE);
  }
  int close(int fd) override { return ::close(fd); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
  int unlink(const char* path) override { return ::unlink(path); }
};

}  // namespace

DiskCalls& kernelDiskCalls() {
  static KernelDiskCalls calls;
  return calls;
}

}  // namespace koraven::platform
