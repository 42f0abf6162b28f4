// The few system calls by which the file service changes what is on the disk.
#pragma once

#include <sys/types.h>

#include <memory>

namespace koraven::platform {

class FileSystem;

// Replacing a file is a fixed sequence of these (make the temporary file, write (a long one
// telling the disk to start on what it has so far), fsync, close, rename it over the old name,
// fsync the folder); only its order makes a save outlive a power cut. Creating a new name and
// writing a file in place (where its folder takes no temporary file) have sequences of their
// own. The kernel's are the real ones; a test puts a recording disk in their place to see what
// a crash between any two of them would leave. Each behaves as its POSIX namesake: -1 with
// errno set on failure.
class DiskCalls {
 public:
  DiskCalls() = default;
  DiskCalls(const DiskCalls&) = delete;
  DiskCalls& operator=(const DiskCalls&) = delete;
  virtual ~DiskCalls() = default;

  // mkostemp(pathTemplate, O_CLOEXEC): the file is made, empty, and the XXXXXX replaced.
  virtual int makeTemporary(char* pathTemplate) = 0;
  // open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC), for syncing the folder.
  virtual int openFolder(const char* path) = 0;
  // open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666): a new, empty file,
  // EEXIST when anything is there already.
  virtual int createNew(const char* path) = 0;
  // open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY): an existing file, to write over in place.
  virtual int openToOverwrite(const char* path) = 0;
  // ftruncate(fd, size).
  virtual int truncate(int fd, off_t size) = 0;
  virtual ssize_t write(int fd, const void* bytes, size_t size) = 0;
  virtual int fsync(int fd) = 0;
  // sync_file_range(fd, offset, size, SYNC_FILE_RANGE_WRITE): the disk may start writing those
  // bytes now, without waiting for it; only fsync promises they are there.
  virtual int startWriteBack(int fd, off_t offset, off_t size) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
};

// The kernel's own calls.
DiskCalls& kernelDiskCalls();

// The real file system making its changes through calls; realFileSystem() is the one over the
// kernel's.
std::unique_ptr<FileSystem> fileSystemOver(DiskCalls& calls);

}  // namespace koraven::platform
