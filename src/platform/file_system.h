// Whole-file reading and writing: the one way the program touches files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace koraven::platform {

// What a file operation ended with. ok() or a failure kind and the system's reason.
class FileStatus {
 public:
  enum class Kind {
    Ok,
    NotFound,    // no file of that name
    Exists,      // something is there already, where a new file was to be made
    NotRegular,  // a folder, FIFO, device or socket where a regular file is needed
    TooLarge,    // longer than the caller's limit; nothing was read
    ReadFailed,
    CreateFailed,
    NotWritable,  // the file's permissions (or its file system) do not let this user write it
    WriteFailed,
    FlushFailed,   // fsync or close
    RenameFailed,  // the finished temporary file could not replace the old one
    RemoveFailed,
    Busy,  // a lock another holder has
  };

  FileStatus() = default;
  static FileStatus ok() { return {}; }
  static FileStatus failure(Kind kind, std::string path, std::string reason = {}) {
    return FileStatus(kind, std::move(path), std::move(reason));
  }

  bool isOk() const { return kind_ == Kind::Ok; }
  Kind kind() const { return kind_; }
  const std::string& path() const { return path_; }
  // The system's words for the failure (strerror), empty when there are none.
  const std::string& reason() const { return reason_; }
  // One line for people: what failed, on which file, and why.
  std::string message() const;

 private:
  FileStatus(Kind kind, std::string path, std::string reason)
      : kind_(kind), path_(std::move(path)), reason_(std::move(reason)) {}
  Kind kind_ = Kind::Ok;
  std::string path_;
  std::string reason_;
};

// What the disk held under a name at one moment: enough to tell later whether the file has been
// changed or replaced since (by another program, or a copy put in its place).
struct DiskStamp {
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
  std::uintmax_t device = 0;    // the inode is unique only on its own device
  std::uintmax_t inode = 0;
  bool operator==(const DiskStamp&) const = default;
};

// A file being written piece by piece. Nothing is visible under the final name before
// commit(); destroying it without a successful commit() leaves the old file as it was and
// removes the temporary file. (A FIFO or device is written straight; there is nothing to keep.)
class FileWriter {
 public:
  FileWriter() = default;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  virtual ~FileWriter() = default;
  // Appends bytes. After one failure every later write() and commit() fails the same way.
  virtual FileStatus write(std::string_view bytes) = 0;
  // Flushes to the disk (fsync) and puts the file in place; a straight output is just closed.
  // Call it once. A FlushFailed from syncing the folder comes after the rename: the new
  // content is in place then, but may not outlive a power cut. On success *written (when
  // given) gets the stamp of what now lies under the name.
  virtual FileStatus commit(DiskStamp* written = nullptr) = 0;
};

// A lock on a file, held until it is destroyed or the process ends (a crash or a kill included:
// the kernel lets it go). Only one holder at a time, whether another process or another lock
// of this one.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  virtual ~FileLock() = default;
};

class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  static constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

  // Reads the whole file at path into *bytes. Only regular files are read (a symbolic link is
  // followed): a folder, FIFO or device gives NotRegular without blocking. A file longer than
  // maxBytes gives TooLarge and *bytes stays empty. *bytes is untouched on any failure. On
  // success *read (when given) gets the stamp of the file that was read.
  virtual FileStatus readFile(const std::string& path, std::string* bytes,
                              std::size_t maxBytes = NoLimit, DiskStamp* read = nullptr) = 0;

  // True when something (of any kind) exists under path; a dangling link counts as missing.
  virtual bool exists(const std::string& path) = 0;

  // The stamp of the file under path now (a symbolic link is followed), to compare with the one
  // readFile or commit() gave: NotFound when nothing is there, ReadFailed when it cannot be told.
  virtual FileStatus stampNow(const std::string& path, DiskStamp* now) = 0;

  // Makes path a new, empty file (a symbolic link leads to where it is made), never touching
  // a file of that name: Exists when something is there by then, whoever put it there. On
  // success *created (when given) gets its stamp.
  virtual FileStatus createNew(const std::string& path, DiskStamp* created = nullptr) = 0;

  // Starts replacing path. A regular file or a new name is written to a temporary file in the
  // same folder and renamed over path by commit() (a symbolic link is followed, so the link
  // stays and its target is replaced); anything else (FIFO, character device, terminal, and
  // standard output by /dev/stdout even when it is sent to a file) is written straight into.
  // A folder gives NotRegular; a regular file this user may not write, NotWritable. A regular
  // file whose folder takes no temporary file (one the user may not write) is written over in
  // place by commit() instead: the bytes wait in memory until then, but that one save cannot
  // promise the old file or the new one after a crash or a failure while it writes. Returns
  // null and sets *status when the file cannot be created.
  virtual std::unique_ptr<FileWriter> beginWrite(const std::string& path, FileStatus* status) = 0;

  // Removes the temporary files that an interrupted write (a crash, a kill) left beside the
  // file path leads to: only names of our own temporary pattern, owned by this user, untouched
  // for at least a minute, so a save in progress in another process is never hit. Returns how
  // many were removed; trouble reading the folder just removes nothing.
  virtual int removeStaleTemporaries(const std::string& path) = 0;

  // The names in folder (without "." and ".."), in no particular order. NotFound when there is
  // no such folder; *names is untouched on any failure.
  virtual FileStatus listFolder(const std::string& folder, std::vector<std::string>* names) = 0;
  // Makes folder and the folders it lies in where they are missing, each new one for this user
  // alone (0700) and synced into the folder it is in. Ok when folder is there already.
  virtual FileStatus makeFolders(const std::string& folder) = 0;
  // Removes the name path (not a folder; a symbolic link itself, not its target), synced: a
  // power cut afterwards does not bring it back. NotFound when nothing was there.
  virtual FileStatus removeFile(const std::string& path) = 0;
  // Gives the file at from the name to, in the same folder, replacing what was under to;
  // synced as removeFile is.
  virtual FileStatus renameFile(const std::string& from, const std::string& to) = 0;
  // Locks the file at path, made empty (0600) when missing, without waiting: Busy when another
  // holder has it. The lock is on the file under the name now: one removed or replaced while
  // the lock was being taken is tried again, so that a holder of the name's lock is the only
  // one. Returns null and sets *status on failure.
  virtual std::unique_ptr<FileLock> tryLock(const std::string& path, FileStatus* status) = 0;

  // beginWrite, one write and commit; *written as commit() gives it.
  FileStatus writeFile(const std::string& path, std::string_view bytes, DiskStamp* written = nullptr);
};

// Where a write to path lands: a symbolic link is followed, link by link, to the final name,
// which need not exist yet. CreateFailed on a loop of links or an unreadable link.
// *throughDescriptor (when given) tells whether the way went through one of the kernel's
// links to an open descriptor (/dev/stdout, /dev/fd/N, /proc/self/fd/N), whose text names
// what is open rather than a place to write.
FileStatus resolveWriteTarget(const std::string& path, std::string* target,
                              bool* throughDescriptor = nullptr);

// path as a full path: one relative to the current folder is put after it ("." and ".." stay as
// they are); a full path, or one the current folder cannot be told for, is returned as it is.
std::string absolutePath(const std::string& path);

// The real file system (POSIX).
FileSystem& realFileSystem();

}  // namespace koraven::platform
