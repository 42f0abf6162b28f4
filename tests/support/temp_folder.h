// A fresh folder of real files for one test, under $TMPDIR (or /tmp).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace koraven::test {

namespace fs = std::filesystem;

class TempFolder {
 public:
  // A short, unique name under the system's temporary folder, whatever the checkout's path: a Unix
  // socket made in it must fit the 108 bytes of its address.
  TempFolder() : dir_(made()) {}
  ~TempFolder() { fs::remove_all(dir_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& dir() const { return dir_; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string readName(const std::string& name) const { return read(path(name)); }
  bool exists(const std::string& name) const { return fs::exists(fs::symlink_status(path(name))); }

  // Every name in the folder, sorted: a failed save must leave no temporary file behind.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir_)) all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }

 private:
  static fs::path made() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kv-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)  // the test fails with this; nothing is removed
      throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    return pattern;
  }
  fs::path dir_;
};

}  // namespace koraven::test
