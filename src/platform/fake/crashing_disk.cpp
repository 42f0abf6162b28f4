// Disk calls for tests that can lose power: afterwards only what was synced is there.
#include "platform/fake/crashing_disk.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace koraven::platform::fake {
namespace {

namespace fs = std::filesystem;

// One spelling of a folder, whatever way a path came into it ("dir/", "dir", "./dir").
std::string folderKey(const fs::path& folder) {
  const fs::path whole = fs::absolute(folder.empty() ? fs::path(".") : folder);
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(whole, ec);
  if (ec) canonical = whole.lexically_normal();
  std::string key = canonical.string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int powerIsOff() {
  errno = EIO;
  return -1;
}

}  // namespace

bool CrashingDisk::powered() {
  if (crashed_) return false;
  if (calls == crashAfter) {
    crash();
    return false;
  }
  ++calls;
  return true;
}

std::pair<std::string, std::string> CrashingDisk::place(const std::string& path) const {
  const fs::path p(path);
  return {folderKey(p.parent_path()), p.filename().string()};
}

void CrashingDisk::touch(const std::string& folder, const std::string& name) {
  Folder& f = folders_[folder];
  if (f.touched.count(name)) return;
  struct stat st;
  const fs::path path = fs::path(folder) / name;
  const bool found = ::lstat(path.c_str(), &st) == 0;
  if (found && !S_ISREG(st.st_mode)) return;  // a link, a folder: not ours to model
  f.touched.insert(name);
  if (!found) return;  // missing: missing after a crash too
  const std::string bytes = fileBytes(path);
  auto node = std::make_shared<Node>(Node{bytes, bytes});
  f.live[name] = node;
  f.durable[name] = node;
}

int CrashingDisk::makeTemporary(char* pathTemplate) {
  if (!powered()) return powerIsOff();
  const int fd = kernelDiskCalls().makeTemporary(pathTemplate);
  if (fd < 0) return fd;
  openedNew(fd, pathTemplate);
  return fd;
}

int CrashingDisk::createNew(const char* path) {
  if (!powered()) return powerIsOff();
  const int fd = kernelDiskCalls().createNew(path);
  if (fd < 0) return fd;
  openedNew(fd, path);
  return fd;
}

void CrashingDisk::openedNew(int fd, const std::string& path) {
  auto [folder, name] = place(path);
  Folder& f = folders_[folder];
  // The name was free before the call (it is made exclusively), so nothing under it is durable,
  // unless an earlier file of that name was removed since the folder's last sync.
  f.touched.insert(name);
  auto node = std::make_shared<Node>();
  f.live[name] = node;
  open_[fd] = Open{node, folder};
}

int CrashingDisk::openToOverwrite(const char* path) {
  if (!powered()) return powerIsOff();
  auto [folder, name] = place(path);
  touch(folder, name);
  const int fd = kernelDiskCalls().openToOverwrite(path);
  if (fd < 0) return fd;
  Folder& f = folders_[folder];
  if (auto it = f.live.find(name); it != f.live.end()) open_[fd] = Open{it->second, folder};
  return fd;
}

int CrashingDisk::truncate(int fd, off_t size) {
  if (!powered()) return powerIsOff();
  const int result = kernelDiskCalls().truncate(fd, size);
  if (result != 0) return result;
  if (auto it = open_.find(fd); it != open_.end() && it->second.node)
    it->second.node->live.resize(static_cast<size_t>(size));
  return result;
}

int CrashingDisk::openFolder(const char* path) {
  if (!powered()) return powerIsOff();
  const int fd = kernelDiskCalls().openFolder(path);
  if (fd >= 0) open_[fd] = Open{nullptr, folderKey(path)};
  return fd;
}

ssize_t CrashingDisk::write(int fd, const void* bytes, size_t size) {
  if (!powered()) return powerIsOff();
  const ssize_t n = kernelDiskCalls().write(fd, bytes, size);
  if (n <= 0) return n;
  if (auto it = open_.find(fd); it != open_.end() && it->second.node) {
    std::string& live = it->second.node->live;
    size_t& offset = it->second.offset;
    const size_t written = static_cast<size_t>(n);
    if (live.size() < offset + written) live.resize(offset + written);
    live.replace(offset, written, static_cast<const char*>(bytes), written);
    offset += written;
  }
  return n;
}

int CrashingDisk::fsync(int fd) {
  if (!powered()) return powerIsOff();
  const int result = kernelDiskCalls().fsync(fd);
  if (result != 0) return result;
  if (auto it = open_.find(fd); it != open_.end()) {
    if (it->second.node) {
      it->second.node->synced = it->second.node->live;
    } else {
      Folder& f = folders_[it->second.folder];
      f.durable = f.live;
    }
  }
  return result;
}

// Writing back early makes nothing last: only fsync does.
int CrashingDisk::startWriteBack(int fd, off_t offset, off_t size) {
  if (!powered()) return powerIsOff();
  return kernelDiskCalls().startWriteBack(fd, offset, size);
}

int CrashingDisk::close(int fd) {
  // After the power cut the descriptor is still released, so that the test leaks nothing.
  if (powered()) open_.erase(fd);
  return kernelDiskCalls().close(fd);
}

int CrashingDisk::rename(const char* from, const char* to) {
  if (!powered()) return powerIsOff();
  auto [fromFolder, fromName] = place(from);
  auto [toFolder, toName] = place(to);
  touch(fromFolder, fromName);
  touch(toFolder, toName);
  const int result = kernelDiskCalls().rename(from, to);
  if (result != 0) return result;
  Entries& source = folders_[fromFolder].live;
  std::shared_ptr<Node> node;
  if (auto it = source.find(fromName); it != source.end()) {
    node = it->second;
    source.erase(it);
  }
  Entries& destination = folders_[toFolder].live;
  if (node)
    destination[toName] = node;
  else
    destination.erase(toName);
  return result;
}

int CrashingDisk::unlink(const char* path) {
  if (!powered()) return powerIsOff();
  auto [folder, name] = place(path);
  touch(folder, name);
  const int result = kernelDiskCalls().unlink(path);
  if (result == 0) folders_[folder].live.erase(name);
  return result;
}

void CrashingDisk::crash() {
  if (crashed_) return;
  crashed_ = true;
  for (const auto& [folder, f] : folders_) {
    for (const std::string& name : f.touched) {
      const fs::path path = fs::path(folder) / name;
      // The name may now lead to another file than the durable one: it gets a file of its own.
      std::error_code ec;
      fs::remove(path, ec);
      if (auto it = f.durable.find(name); it != f.durable.end())
        std::ofstream(path, std::ios::binary) << it->second->synced;
    }
  }
  folders_.clear();
  open_.clear();
}

}  // namespace koraven::platform::fake
