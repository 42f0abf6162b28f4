// Disk calls for tests that can lose power: afterwards only what was synced is there.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/disk_calls.h"

namespace koraven::platform::fake {

// Forwards every call to the kernel (tests use real files in a temporary folder) and keeps
// apart what is only written from what is on the disk for good. A file's bytes last as of
// its last fsync; a name that a call made, renamed or removed stays as it was at the last
// fsync of its folder, so an unsynced new file vanishes and an unsynced rename is undone.
// Files the disk has not touched are taken to be synced.
//
// crash() is the power cut: the folder comes back as a restart would find it, and every call
// after it fails with EIO and changes nothing (a close only releases the descriptor), as the
// program died there; restart() lets calls through again, on a disk whose files all count as
// synced. With crashAfter set, the cut comes in place of the call after that many, to try
// every point of a fixed sequence in turn.
class CrashingDisk : public DiskCalls {
 public:
  int makeTemporary(char* pathTemplate) override;
  int openFolder(const char* path) override;
  int createNew(const char* path) override;
  int openToOverwrite(const char* path) override;
  int truncate(int fd, off_t size) override;
  ssize_t write(int fd, const void* bytes, size_t size) override;
  int fsync(int fd) override;
  int startWriteBack(int fd, off_t offset, off_t size) override;
  int close(int fd) override;
  int rename(const char* from, const char* to) override;
  int unlink(const char* path) override;

  void crash();
  void restart() { crashed_ = false; }
  bool crashed() const { return crashed_; }

  int crashAfter = -1;  // calls let through before the crash comes; -1 for none
  int calls = 0;        // made so far, failed ones included, not counting after a crash

 private:
  struct Node {
    std::string live, synced;
  };
  using Entries = std::map<std::string, std::shared_ptr<Node>>;
  struct Folder {
    Entries live, durable;  // only the touched names
    std::set<std::string> touched;
  };
  struct Open {
    std::shared_ptr<Node> node;  // null for a folder
    std::string folder;          // the folder's own key, for a folder
    size_t offset = 0;
  };

  // False when the call is not to be made: the power is off, or goes off now.
  bool powered();
  // The folder and the name of path, the folder spelled one way for every path into it.
  std::pair<std::string, std::string> place(const std::string& path) const;
  // Starts tracking a name: what the disk now holds there counts as synced.
  void touch(const std::string& folder, const std::string& name);
  // A file made under a name that was free: empty, and lasting only once its folder is synced.
  void openedNew(int fd, const std::string& path);

  std::map<std::string, Folder> folders_;
  std::map<int, Open> open_;
  bool crashed_ = false;
};

}  // namespace koraven::platform::fake
