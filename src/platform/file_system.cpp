// Whole-file reading and writing on the real (POSIX) file system.
#include "platform/file_system.h"

#include "platform/disk_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace koraven::platform {
namespace {

using Kind = FileStatus::Kind;

constexpr int kMaxLinkHops = 40;              // as the kernel allows before ELOOP
constexpr time_t kStaleAfterSeconds = 60;     // no save takes that long
constexpr std::string_view kTemporaryMark = ".koraven-";
constexpr std::string_view kTemporaryTail = "XXXXXX";  // mkstemp's letters
constexpr size_t kMaxNameBytes = 255;
constexpr int kLockTries = 16;  // a name replaced this often while we lock it is not settling
// A file written piece by piece has the disk start on each stretch this long as it goes, so the
// fsync at the end waits only for the last one.
constexpr std::uintmax_t kWriteBackStep = std::uintmax_t{8} << 20;

std::string reasonOf(int error) { return std::error_code(error, std::generic_category()).message(); }

FileStatus failure(Kind kind, const std::string& path, int error) {
  return FileStatus::failure(kind, path, reasonOf(error));
}

// What a non-regular file is, for the reason of a NotRegular status.
DiskStamp stampOf(const struct stat& st) {
  return {.size = static_cast<std::uintmax_t>(st.st_size),
          .modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
          .device = static_cast<std::uintmax_t>(st.st_dev),
          .inode = static_cast<std::uintmax_t>(st.st_ino)};
}

// The stamp of an open file, taken once its last byte is written.
int stampOpenFile(int fd, DiskStamp* stamp) {
  if (!stamp) return 0;
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  *stamp = stampOf(st);
  return 0;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a regular file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode)) return "a character device, not a regular file";
  if (S_ISBLK(mode)) return "a block device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

// mode: the permissions of a file O_CREAT makes.
int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Closes once; close() is not retried on EINTR, since Linux has released the descriptor then.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1, DiskCalls& calls = kernelDiskCalls()) : fd_(fd), calls_(calls) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  // 0, or the errno of a failed close.
  int close() {
    if (fd_ < 0) return 0;
    int result = calls_.close(std::exchange(fd_, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
  DiskCalls& calls_;
};

// The folder part ("dir/" with its slash, "" for a bare name) and the name part of path.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string folderToSync(const std::string& folderPart) {
  return folderPart.empty() ? std::string(".") : folderPart;
}

// ".NAME.koraven-": the name is shortened so that the whole temporary name still fits.
std::string temporaryPrefix(const std::string& name) {
  size_t room = kMaxNameBytes - 1 - kTemporaryMark.size() - kTemporaryTail.size();
  return "." + name.substr(0, room) + std::string(kTemporaryMark);
}

bool isTemporaryName(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kTemporaryTail.size() || !entry.starts_with(prefix))
    return false;
  for (char c : entry.substr(prefix.size()))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// The process's umask, without changing it when the kernel can tell (umask() itself can only
// be read by setting it, which races with other threads creating files).
mode_t currentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Makes a change of the folder's names last (a new, renamed or removed name): 0 or the errno.
// A file system that cannot sync a folder (EINVAL) gives no other way to ask for it.
int syncFolder(DiskCalls& calls, const std::string& folderPart) {
  const std::string folderPath = folderToSync(folderPart);
  int folderFd;
  do folderFd = calls.openFolder(folderPath.c_str());
  while (folderFd < 0 && errno == EINTR);
  Descriptor folder(folderFd, calls);
  if (!folder.isOpen()) return errno;
  if (calls.fsync(folder.get()) != 0 && errno != EINVAL) return errno;
  return 0;
}

// Writes all of bytes to fd; 0 or the errno of the failure.
int writeAll(DiskCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // no progress and no reason: never spin
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// Writing into a FIFO whose reader has gone raises SIGPIPE, which would end the program; it is
// held back while we write, so the failure comes back as EPIPE, and then discarded.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
  ~PipeSignalHeld() {
    if (broken_ && !wasPending_) {
      timespec zero{};
      while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  void noteBrokenPipe() { broken_ = true; }

 private:
  sigset_t pipe_, old_;
  bool wasPending_ = false, broken_ = false;
};

// Syncs the folder that holds target, so that a name made or changed there lasts; 0 or the errno.
int syncFolderOf(DiskCalls& calls, const std::string& target) { return syncFolder(calls, splitPath(target).first); }

// Shared by the writers: the first failure sticks, and commit() runs once.
class WriterBase : public FileWriter {
 protected:
  WriterBase(DiskCalls& calls, std::string path) : calls_(calls), path_(std::move(path)) {}
  FileStatus fail(Kind kind, int error) { return failed_ = failure(kind, path_, error); }
  FileStatus finished() const {
    return FileStatus::failure(Kind::WriteFailed, path_, "the file is already finished");
  }
  DiskCalls& calls_;
  std::string path_;
  FileStatus failed_;
  bool committed_ = false;
};

// A FIFO, device or terminal: the bytes go straight in; there is no old content to keep.
class StraightWriter final : public WriterBase {
 public:
  StraightWriter(DiskCalls& calls, std::string path, int fd)
      : WriterBase(calls, std::move(path)), fd_(fd, calls) {}

  FileStatus write(std::string_view bytes) override {
    if (!failed_.isOk()) return failed_;
    if (committed_) return finished();
    PipeSignalHeld held;
    int error = writeAll(calls_, fd_.get(), bytes);
    if (error == EPIPE) held.noteBrokenPipe();
    if (error) {
      fd_.close();
      return fail(Kind::WriteFailed, error);
    }
    return FileStatus::ok();
  }

  FileStatus commit(DiskStamp* written) override {
    if (!failed_.isOk()) return failed_;
    if (committed_) return finished();
    committed_ = true;
    DiskStamp stamp;
    if (int error = stampOpenFile(fd_.get(), written ? &stamp : nullptr)) {
      fd_.close();
      return fail(Kind::FlushFailed, error);
    }
    if (int error = fd_.close()) return fail(Kind::FlushFailed, error);
    if (written) *written = stamp;
    return FileStatus::ok();
  }

 private:
  Descriptor fd_;
};

// A regular file or a new name: a temporary file beside the target, renamed over it at the end.
class ReplacingWriter final : public WriterBase {
 public:
  ReplacingWriter(DiskCalls& calls, std::string path, std::string target, std::string temporary,
                  int fd)
      : WriterBase(calls, std::move(path)), target_(std::move(target)),
        temporary_(std::move(temporary)), fd_(fd, calls) {}
  ~ReplacingWriter() override { discard(); }

  FileStatus write(std::string_view bytes) override {
    if (!failed_.isOk()) return failed_;
    if (committed_) return finished();
    if (int error = writeAll(calls_, fd_.get(), bytes)) return abandon(Kind::WriteFailed, error);
    written_ += bytes.size();
    // Only a start: a failure here shows again, and counts, in commit()'s fsync.
    if (written_ - writtenBack_ >= kWriteBackStep) {
      calls_.startWriteBack(fd_.get(), static_cast<off_t>(writtenBack_), static_cast<off_t>(written_ - writtenBack_));
      writtenBack_ = written_;
    }
    return FileStatus::ok();
  }

  FileStatus commit(DiskStamp* written) override {
    if (!failed_.isOk()) return failed_;
    if (committed_) return finished();
    committed_ = true;
    if (calls_.fsync(fd_.get()) != 0) return abandon(Kind::FlushFailed, errno);
    // The temporary file becomes the file under the name: its inode, size and time are the
    // ones the name will have, and nothing writes to it after this.
    DiskStamp stamp;
    if (int error = stampOpenFile(fd_.get(), written ? &stamp : nullptr)) return abandon(Kind::FlushFailed, error);
    if (int error = fd_.close()) return abandon(Kind::FlushFailed, error);
    if (calls_.rename(temporary_.c_str(), target_.c_str()) != 0)
      return abandon(Kind::RenameFailed, errno);
    renamed_ = true;
    // The rename itself reaches the disk only with the folder.
    if (int error = syncFolderOf(calls_, target_)) return fail(Kind::FlushFailed, error);
    if (written) *written = stamp;
    return FileStatus::ok();
  }

 private:
  FileStatus abandon(Kind kind, int error) {
    FileStatus status = fail(kind, error);
    discard();
    return status;
  }
  void discard() {
    fd_.close();
    if (!renamed_ && !temporary_.empty()) calls_.unlink(temporary_.c_str());
    temporary_.clear();
  }

  std::string target_, temporary_;
  Descriptor fd_;
  bool renamed_ = false;
  std::uintmax_t written_ = 0, writtenBack_ = 0;  // bytes written; those the disk was told to start on
};

// A file the user may write in a folder that takes no temporary file (one the user may not
// write): written over in place at commit(). This is the one save that cannot promise the old
// file or the new one: a power cut or a failed write part way leaves what had been written by
// then. The bytes wait in memory until commit(), so a writer dropped before it leaves the old
// file as it was, and the file is written over from its start and then cut to length, so it
// never stands empty meanwhile.
class InPlaceWriter final : public WriterBase {
 public:
  InPlaceWriter(DiskCalls& calls, std::string path, std::string target)
      : WriterBase(calls, std::move(path)), target_(std::move(target)) {}

  FileStatus write(std::string_view bytes) override {
    if (!failed_.isOk()) return failed_;
    if (committed_) return finished();
    try {
      bytes_.append(bytes);
    } catch (const std::bad_alloc&) {
      return fail(Kind::WriteFailed, ENOMEM);
    }
    return FileStatus::ok();
  }

  FileStatus commit(DiskStamp* written) override {
    if (!failed_.isOk()) return failed_;
    if (committed_) return finished();
    committed_ = true;
    int raw;
    do raw = calls_.openToOverwrite(target_.c_str());
    while (raw < 0 && errno == EINTR);
    if (raw < 0) return fail(Kind::CreateFailed, errno);
    Descriptor fd(raw, calls_);
    if (int error = writeAll(calls_, fd.get(), bytes_)) return fail(Kind::WriteFailed, error);
    if (calls_.truncate(fd.get(), static_cast<off_t>(bytes_.size())) != 0) return fail(Kind::WriteFailed, errno);
    if (calls_.fsync(fd.get()) != 0) return fail(Kind::FlushFailed, errno);
    DiskStamp stamp;
    if (int error = stampOpenFile(fd.get(), written ? &stamp : nullptr)) return fail(Kind::FlushFailed, error);
    if (int error = fd.close()) return fail(Kind::FlushFailed, error);
    if (written) *written = stamp;
    return FileStatus::ok();
  }

 private:
  std::string target_, bytes_;
};

class RealFileSystem final : public FileSystem {
 public:
  explicit RealFileSystem(DiskCalls& calls) : calls_(calls) {}
  FileStatus readFile(const std::string& path, std::string* bytes, std::size_t maxBytes,
                      DiskStamp* read) override;
  bool exists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }
  FileStatus stampNow(const std::string& path, DiskStamp* now) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
      return failure(errno == ENOENT ? Kind::NotFound : Kind::ReadFailed, path, errno);
    *now = stampOf(st);
    return FileStatus::ok();
  }
  FileStatus createNew(const std::string& path, DiskStamp* created) override;
  std::unique_ptr<FileWriter> beginWrite(const std::string& path, FileStatus* status) override;
  int removeStaleTemporaries(const std::string& path) override;
  FileStatus listFolder(const std::string& folder, std::vector<std::string>* names) override;
  FileStatus makeFolders(const std::string& folder) override;
  FileStatus removeFile(const std::string& path) override;
  FileStatus renameFile(const std::string& from, const std::string& to) override;
  std::unique_ptr<FileLock> tryLock(const std::string& path, FileStatus* status) override;

 private:
  std::unique_ptr<FileWriter> beginStraight(const std::string& path, mode_t mode,
                                            FileStatus* status);
  std::unique_ptr<FileWriter> beginReplacing(const std::string& path, const std::string& target,
                                             const struct stat* old, FileStatus* status);

  DiskCalls& calls_;
};

FileStatus RealFileSystem::readFile(const std::string& path, std::string* bytes,
                                    std::size_t maxBytes, DiskStamp* read) {
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  Descriptor fd(openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.isOpen()) {
    int error = errno;
    if (error == ENOENT) return failure(Kind::NotFound, path, error);
    struct stat st;
    if (error == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return FileStatus::failure(Kind::NotRegular, path, kindOf(st.st_mode));
    return failure(Kind::ReadFailed, path, error);
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return failure(Kind::ReadFailed, path, errno);
  if (!S_ISREG(st.st_mode)) return FileStatus::failure(Kind::NotRegular, path, kindOf(st.st_mode));
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > maxBytes) return FileStatus::failure(Kind::TooLarge, path);

  // One byte more than the size shows the end in the first read; a file that grows meanwhile
  // (or one that reports no size, as under /proc) is read on until its end or the limit.
  const std::size_t cap = maxBytes == NoLimit ? NoLimit : maxBytes + 1;
  std::string data;
  std::size_t used = 0;
  try {
    data.resize(std::min<std::uintmax_t>(size + 1, cap));
    for (;;) {
      if (used == data.size()) data.resize(std::min(std::max<std::size_t>(used * 2, 4096), cap));
      ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
      if (n < 0) {
        if (errno == EINTR) continue;
        return failure(Kind::ReadFailed, path, errno);
      }
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
      if (used > maxBytes) return FileStatus::failure(Kind::TooLarge, path);
    }
  } catch (const std::bad_alloc&) {
    return failure(Kind::ReadFailed, path, ENOMEM);
  }
  data.resize(used);
  *bytes = std::move(data);
  // The size read is the size the file had: one that grew meanwhile counts as read so far.
  if (read) {
    *read = stampOf(st);
    read->size = used;
  }
  return FileStatus::ok();
}

FileStatus RealFileSystem::createNew(const std::string& path, DiskStamp* created) {
  std::string target;
  if (FileStatus status = resolveWriteTarget(path, &target); !status.isOk()) return status;
  // O_EXCL: a file another program made meanwhile is never replaced, nor emptied.
  int raw;
  do raw = calls_.createNew(target.c_str());
  while (raw < 0 && errno == EINTR);
  if (raw < 0) return failure(errno == EEXIST ? Kind::Exists : Kind::CreateFailed, path, errno);
  Descriptor fd(raw, calls_);
  if (calls_.fsync(fd.get()) != 0) return failure(Kind::FlushFailed, path, errno);
  DiskStamp stamp;
  if (int error = stampOpenFile(fd.get(), created ? &stamp : nullptr)) return failure(Kind::FlushFailed, path, error);
  if (int error = fd.close()) return failure(Kind::FlushFailed, path, error);
  if (int error = syncFolderOf(calls_, target)) return failure(Kind::FlushFailed, path, error);
  if (created) *created = stamp;
  return FileStatus::ok();
}

std::unique_ptr<FileWriter> RealFileSystem::beginWrite(const std::string& path,
                                                       FileStatus* status) {
  // What the kernel finds under the name decides how it is written; opening the name itself
  // (not the text of its links) also reaches what a descriptor link such as /dev/stdout or
  // /proc/self/fd/1 stands for.
  struct stat st;
  const bool found = ::stat(path.c_str(), &st) == 0;
  if (found && S_ISDIR(st.st_mode)) {
    *status = FileStatus::failure(Kind::NotRegular, path, kindOf(st.st_mode));
    return nullptr;
  }
  if (found && !S_ISREG(st.st_mode)) return beginStraight(path, st.st_mode, status);
  std::string target;
  bool throughDescriptor = false;
  *status = resolveWriteTarget(path, &target, &throughDescriptor);
  if (!status->isOk()) return nullptr;
  // Standard output sent to a file is the caller's open file: written into, never replaced.
  if (found && throughDescriptor) return beginStraight(path, st.st_mode, status);
  if (splitPath(target).second.empty()) {
    *status = failure(Kind::NotRegular, path, EISDIR);
    return nullptr;
  }
  // Renaming over a file needs only its folder's permission: a file the user may not write
  // (mode 0444, a read-only file system) is refused as opening it for writing would be.
  if (found && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    *status = failure(Kind::NotWritable, path, errno);
    return nullptr;
  }
  return beginReplacing(path, target, found ? &st : nullptr, status);
}

std::unique_ptr<FileWriter> RealFileSystem::beginStraight(const std::string& path, mode_t mode,
                                                          FileStatus* status) {
  // O_NONBLOCK: a FIFO nobody reads fails at once (ENXIO) instead of waiting for a reader.
  // A regular file reached this way starts afresh, as a redirection would make it.
  int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (S_ISREG(mode) ? O_TRUNC : 0);
  Descriptor fd(openRetrying(path.c_str(), flags));
  if (!fd.isOpen()) {
    int error = errno;
    *status = error == ENXIO && S_ISFIFO(mode)
                  ? FileStatus::failure(Kind::CreateFailed, path, "nothing is reading from the FIFO")
                  : failure(Kind::CreateFailed, path, error);
    return nullptr;
  }
  // From here on a slow reader is waited for, as for any other output.
  flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    *status = failure(Kind::CreateFailed, path, errno);
    return nullptr;
  }
  *status = FileStatus::ok();
  return std::make_unique<StraightWriter>(calls_, path, fd.release());
}

std::unique_ptr<FileWriter> RealFileSystem::beginReplacing(const std::string& path,
                                                           const std::string& target,
                                                           const struct stat* old,
                                                           FileStatus* status) {
  auto [folder, name] = splitPath(target);
  std::string temporary = folder + temporaryPrefix(name) + std::string(kTemporaryTail);
  int raw = calls_.makeTemporary(temporary.data());
  if (raw < 0) {
    const int error = errno;
    // The folder refuses the temporary file, the file itself may be written: in place, the one
    // way left to save it.
    if (old && (error == EACCES || error == EPERM)) {
      *status = FileStatus::ok();
      return std::make_unique<InPlaceWriter>(calls_, path, target);
    }
    *status = failure(Kind::CreateFailed, path, error);
    return nullptr;
  }
  auto writer = std::make_unique<ReplacingWriter>(calls_, path, target, temporary, raw);
  // Root saving someone else's file should not take it over; for anyone else this is refused
  // (EPERM) and the file belongs to whoever saved it, as with any newly written file.
  // (Before the mode: a change of owner clears the set-id bits.)
  if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
      ::fchown(raw, old->st_uid, old->st_gid) != 0 && errno != EPERM) {
    *status = failure(Kind::CreateFailed, path, errno);
    return nullptr;  // the writer removes the temporary file
  }
  // The new file keeps the old one's permissions (mkstemp makes it 0600), or gets the usual
  // ones of a new file.
  mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~currentUmask());
  if (::fchmod(raw, mode) != 0) {
    *status = failure(Kind::CreateFailed, path, errno);
    return nullptr;
  }
  *status = FileStatus::ok();
  return writer;
}

int RealFileSystem::removeStaleTemporaries(const std::string& path) {
  std::string target;
  if (!resolveWriteTarget(path, &target).isOk()) return 0;
  auto [folder, name] = splitPath(target);
  if (name.empty()) return 0;
  const std::string prefix = temporaryPrefix(name);
  DIR* dir = ::opendir(folderToSync(folder).c_str());
  if (!dir) return 0;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  int removed = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (!isTemporaryName(entry->d_name, prefix)) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (now.tv_sec - st.st_mtim.tv_sec < kStaleAfterSeconds) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

FileStatus RealFileSystem::listFolder(const std::string& folder, std::vector<std::string>* names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return failure(errno == ENOENT ? Kind::NotFound : Kind::ReadFailed, folder, errno);
  std::vector<std::string> found;
  errno = 0;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") found.emplace_back(name);
    errno = 0;
  }
  const int error = errno;
  ::closedir(dir);
  if (error != 0) return failure(Kind::ReadFailed, folder, error);
  *names = std::move(found);
  return FileStatus::ok();
}

FileStatus RealFileSystem::makeFolders(const std::string& folder) {
  // Each folder on the way, from the top: "/a/b/c" is "/a", "/a/b", "/a/b/c".
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (!part.empty() && part.back() != '/') {
      if (::mkdir(part.c_str(), 0700) == 0) {
        if (int error = syncFolder(calls_, splitPath(part).first)) return failure(Kind::FlushFailed, part, error);
      } else if (errno != EEXIST) {
        return failure(Kind::CreateFailed, part, errno);
      }
    }
    if (end == std::string::npos) break;
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return failure(Kind::CreateFailed, folder, errno);
  if (!S_ISDIR(st.st_mode)) return failure(Kind::CreateFailed, folder, ENOTDIR);
  return FileStatus::ok();
}

FileStatus RealFileSystem::removeFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return FileStatus::failure(Kind::NotRegular, path, kindOf(st.st_mode));
  if (calls_.unlink(path.c_str()) != 0)
    return failure(errno == ENOENT ? Kind::NotFound : Kind::RemoveFailed, path, errno);
  if (int error = syncFolder(calls_, splitPath(path).first)) return failure(Kind::FlushFailed, path, error);
  return FileStatus::ok();
}

FileStatus RealFileSystem::renameFile(const std::string& from, const std::string& to) {
  if (calls_.rename(from.c_str(), to.c_str()) != 0)
    return failure(errno == ENOENT ? Kind::NotFound : Kind::RenameFailed, from, errno);
  if (int error = syncFolder(calls_, splitPath(to).first)) return failure(Kind::FlushFailed, to, error);
  return FileStatus::ok();
}

std::unique_ptr<FileLock> RealFileSystem::tryLock(const std::string& path, FileStatus* status) {
  class HeldLock final : public FileLock {
   public:
    explicit HeldLock(int fd) : fd_(fd) {}
    ~HeldLock() override { ::close(fd_); }

   private:
    int fd_;
  };
  for (int tries = 0; tries < kLockTries; ++tries) {
    // O_CLOEXEC: an editor started from this one must not hold the lock on after we let go.
    Descriptor fd(openRetrying(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
    if (!fd.isOpen()) {
      *status = failure(Kind::CreateFailed, path, errno);
      return nullptr;
    }
    int locked;
    do locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      *status = errno == EWOULDBLOCK ? FileStatus::failure(Kind::Busy, path, "held by another")
                                     : failure(Kind::ReadFailed, path, errno);
      return nullptr;
    }
    // A holder that removed the name before letting go leaves us the lock of a file no one
    // will look at again: only the file under the name counts.
    struct stat held, named;
    if (::fstat(fd.get(), &held) != 0) {
      *status = failure(Kind::ReadFailed, path, errno);
      return nullptr;
    }
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      *status = FileStatus::ok();
      return std::make_unique<HeldLock>(fd.release());
    }
  }
  *status = FileStatus::failure(Kind::Busy, path, "the name keeps being replaced");
  return nullptr;
}

}  // namespace

std::string FileStatus::message() const {
  // A name with a line break in it must not break the one line.
  std::string name = path_;
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
  std::string_view doing, otherwise;
  switch (kind_) {
    case Kind::Ok: return name + ": done";
    case Kind::NotFound: doing = "cannot open "; otherwise = "no such file"; break;
    case Kind::Exists: doing = "cannot create "; otherwise = "it exists already"; break;
    case Kind::NotRegular: doing = "cannot use "; otherwise = "not a regular file"; break;
    case Kind::TooLarge: doing = "cannot read "; otherwise = "the file is too large"; break;
    case Kind::ReadFailed: doing = "cannot read "; otherwise = "read error"; break;
    case Kind::CreateFailed: doing = "cannot create "; otherwise = "creation failed"; break;
    case Kind::NotWritable: doing = "cannot write "; otherwise = "not writable"; break;
    case Kind::WriteFailed: doing = "cannot write "; otherwise = "write error"; break;
    case Kind::FlushFailed: doing = "cannot finish writing "; otherwise = "flush failed"; break;
    case Kind::RenameFailed: doing = "cannot replace "; otherwise = "rename failed"; break;
    case Kind::RemoveFailed: doing = "cannot remove "; otherwise = "removal failed"; break;
    case Kind::Busy: doing = "cannot lock "; otherwise = "held by another"; break;
  }
  std::string reason = reason_.empty() ? std::string(otherwise) : reason_;
  for (char& c : reason)
    if (c == '\n' || c == '\r') c = ' ';
  return std::string(doing) + name + ": " + reason;
}

FileStatus FileSystem::writeFile(const std::string& path, std::string_view bytes, DiskStamp* written) {
  FileStatus status;
  std::unique_ptr<FileWriter> writer = beginWrite(path, &status);
  if (!writer) return status;
  status = writer->write(bytes);
  if (!status.isOk()) return status;
  return writer->commit(written);
}

FileStatus resolveWriteTarget(const std::string& path, std::string* target,
                              bool* throughDescriptor) {
  std::string current = path;
  if (throughDescriptor) *throughDescriptor = false;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = std::move(current);
      return FileStatus::ok();
    }
    // The kernel's links to open descriptors name what is open, not where to write.
    if (throughDescriptor && (current.starts_with("/proc/") || current.starts_with("/dev/fd/")))
      *throughDescriptor = true;
    // The size lstat gives is only a hint (the kernel's own links all say 64).
    std::string next(std::max<size_t>(static_cast<size_t>(st.st_size) + 1, 256), '\0');
    ssize_t n;
    while ((n = ::readlink(current.c_str(), next.data(), next.size())) >= 0 &&
           static_cast<size_t>(n) == next.size()) {
      if (next.size() > (1u << 20)) return failure(Kind::CreateFailed, path, ENAMETOOLONG);
      next.resize(next.size() * 2);
    }
    if (n < 0) return failure(Kind::CreateFailed, path, errno);
    next.resize(static_cast<size_t>(n));
    current = next.starts_with('/') ? next : splitPath(current).first + next;
  }
  return failure(Kind::CreateFailed, path, ELOOP);
}

std::string absolutePath(const std::string& path) {
  if (path.empty() || path.starts_with('/')) return path;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.string();
}

FileSystem& realFileSystem() {
  static RealFileSystem files(kernelDiskCalls());
  return files;
}

std::unique_ptr<FileSystem> fileSystemOver(DiskCalls& calls) {
  return std::make_unique<RealFileSystem>(calls);
}

}  // namespace koraven::platform
