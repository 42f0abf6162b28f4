// The folder of recovery copies that every editor of this user shares.
#include "document/recovery_folder.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

namespace koraven::document {
namespace {

using Kind = platform::FileStatus::Kind;

constexpr std::string_view CopyKind = ".copy", LockKind = ".lock", DamagedKind = ".damaged";
constexpr std::size_t IdLength = 16;
constexpr int NameTries = 8;

// Only names of our own pattern are ours to touch: anything else in the folder is left alone.
bool isId(std::string_view id) {
  return id.size() == IdLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The id of a name ID.KIND; empty when the name is not of that kind.
std::string_view idOf(std::string_view name, std::string_view kind) {
  if (!name.ends_with(kind)) return {};
  name.remove_suffix(kind.size());
  return isId(name) ? name : std::string_view{};
}

std::string newId() {
  static std::random_device device;
  const std::uint64_t n = (std::uint64_t{device()} << 32) ^ device();
  std::string id(IdLength, '0');
  for (std::size_t i = 0; i < IdLength; ++i) id[i] = "0123456789abcdef"[(n >> (4 * (IdLength - 1 - i))) & 0xF];
  return id;
}

bool goneOrRemoved(const platform::FileStatus& status) {
  return status.isOk() || status.kind() == Kind::NotFound;
}

}  // namespace

RecoveryFolder::RecoveryFolder(platform::FileSystem& files, std::string folder)
    : files_(files), folder_(std::move(folder)) {}

RecoveryFolder::~RecoveryFolder() = default;

std::string RecoveryFolder::pathOf(std::string_view id, std::string_view kind) const {
  return folder_ + "/" + std::string(id) + std::string(kind);
}

std::string RecoveryFolder::copyPath(std::string_view id) const { return pathOf(id, CopyKind); }

std::string RecoveryFolder::ownCopyPath() const { return ownId_.empty() ? std::string() : copyPath(ownId_); }

bool RecoveryFolder::takeName() {
  if (ownLock_) return true;
  if (!files_.makeFolders(folder_).isOk()) return false;
  for (int tries = 0; tries < NameTries; ++tries) {
    const std::string id = newId();
    // A name an editor once had, its copy perhaps still waiting, is never taken again.
    if (files_.exists(pathOf(id, CopyKind)) || files_.exists(pathOf(id, LockKind))) continue;
    platform::FileStatus status;
    if (auto lock = files_.tryLock(pathOf(id, LockKind), &status)) {
      ownId_ = id;
      ownLock_ = std::move(lock);
      return true;
    }
  }
  return false;
}

platform::FileStatus RecoveryFolder::keep(std::string_view bytes) {
  if (!takeName()) return platform::FileStatus::failure(Kind::CreateFailed, folder_, "no name of our own in the folder");
  const std::string path = copyPath(ownId_);
  const platform::FileStatus status = files_.writeFile(path, bytes);
  if (status.isOk()) copyKept_ = true;
  files_.removeStaleTemporaries(path);
  return status;
}

void RecoveryFolder::discard() {
  if (copyKept_ && goneOrRemoved(files_.removeFile(copyPath(ownId_)))) copyKept_ = false;
}

void RecoveryFolder::leave() {
  discard();
  if (!ownLock_) return;
  // The lock file goes while it is held: whoever opened it meanwhile finds it no longer named.
  if (!copyKept_) files_.removeFile(pathOf(ownId_, LockKind));
  ownLock_.reset();
  ownId_.clear();
}

std::vector<RecoveryFolder::LeftCopy> RecoveryFolder::holdLeftCopies() {
  std::vector<std::string> names;
  if (!files_.listFolder(folder_, &names).isOk()) return {};
  std::set<std::string, std::less<>> copies;
  for (std::string_view name : names)
    if (std::string_view id = idOf(name, CopyKind); !id.empty() && id != ownId_) copies.emplace(id);

  std::vector<LeftCopy> left;
  for (const std::string& id : copies) {
    platform::FileStatus status;
    auto lock = files_.tryLock(pathOf(id, LockKind), &status);
    if (!lock) continue;  // its editor is running (or another one has just taken it)
    files_.removeStaleTemporaries(copyPath(id));
    // Another editor may have finished with it just before we took the lock.
    if (files_.exists(copyPath(id))) {
      left.push_back({id, std::move(lock)});
    } else {
      files_.removeFile(pathOf(id, LockKind));
    }
  }
  for (std::string_view name : names) {
    const std::string_view id = idOf(name, LockKind);
    if (id.empty() || id == ownId_ || copies.contains(id)) continue;
    platform::FileStatus status;
    auto lock = files_.tryLock(pathOf(id, LockKind), &status);
    if (lock && !files_.exists(copyPath(id))) files_.removeFile(pathOf(id, LockKind));
  }
  return left;
}

void RecoveryFolder::remove(LeftCopy copy) {
  if (goneOrRemoved(files_.removeFile(copyPath(copy.id)))) files_.removeFile(pathOf(copy.id, LockKind));
}

std::string RecoveryFolder::setAside(LeftCopy copy) {
  const std::string damaged = pathOf(copy.id, DamagedKind);
  if (!files_.renameFile(copyPath(copy.id), damaged).isOk()) return copyPath(copy.id);
  files_.removeFile(pathOf(copy.id, LockKind));
  return damaged;
}

void RecoveryFolder::adopt(LeftCopy copy) {
  leave();
  ownId_ = std::move(copy.id);
  ownLock_ = std::move(copy.lock);
  copyKept_ = true;
}

}  // namespace koraven::document
