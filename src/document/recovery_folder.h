// The folder of recovery copies that every editor of this user shares.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace koraven::document {

// Each editor keeps its copy under a name of its own, ID.copy, and holds the lock of ID.lock
// for as long as it runs. The kernel lets a lock go when its process ends, however it ends, so
// a copy whose lock can be taken is one its editor left behind; and the editor that takes the
// lock is the only one to offer that copy. (A process id would not tell as much: after a
// restart another program may run under the dead editor's id, and two editors starting at
// once would both take its copy for theirs.)
class RecoveryFolder {
 public:
  RecoveryFolder(platform::FileSystem& files, std::string folder);
  // Lets the lock go; the copy stays for the next start, since only leave() means the work is
  // not wanted any more.
  ~RecoveryFolder();
  RecoveryFolder(const RecoveryFolder&) = delete;
  RecoveryFolder& operator=(const RecoveryFolder&) = delete;

  // Replaces this editor's copy with bytes, written whole or not at all. The first time, it
  // makes the folder and takes a name.
  platform::FileStatus keep(std::string_view bytes);
  // Removes this editor's copy, when there is one; the name stays this editor's.
  void discard();
  // Removes this editor's copy and its lock: nothing of this editor stays in the folder.
  void leave();
  // This editor has a copy in the folder.
  bool keepsCopy() const { return copyKept_; }
  // The path of this editor's copy; empty before it has a name.
  std::string ownCopyPath() const;

  // A copy left behind by an editor no longer running, held for this one: no other editor
  // takes it meanwhile. Letting it go leaves it for the next start.
  struct LeftCopy {
    std::string id;
    std::unique_ptr<platform::FileLock> lock;
  };
  // Every copy left behind, each held from now on. Locks left without a copy, and the
  // half-written files of an editor killed while it wrote its copy, are removed on the way.
  std::vector<LeftCopy> holdLeftCopies();
  std::string copyPath(std::string_view id) const;
  // Removes a copy left behind and its lock.
  void remove(LeftCopy copy);
  // Moves a copy left behind that cannot be read out of the way, to ID.damaged, where it is
  // never offered again; returns where it is now (its old path when it could not be moved).
  std::string setAside(LeftCopy copy);
  // Makes a copy left behind this editor's own, as it stands: the next keep() replaces it.
  void adopt(LeftCopy copy);

 private:
  std::string pathOf(std::string_view id, std::string_view kind) const;
  bool takeName();

  platform::FileSystem& files_;
  std::string folder_;
  std::string ownId_;
  std::unique_ptr<platform::FileLock> ownLock_;
  bool copyKept_ = false;
};

}  // namespace koraven::document
