// A fresh folder of real files for one test, under KORAVEN_TEST_TMP.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace koraven::test {

namespace fs = std::filesystem;

class TempFolder {
 public:
  // Named after the running test and numbered, so no two folders are ever one.
  TempFolder() {
    const char* base = std::getenv("KORAVEN_TEST_TMP");
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           (std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()) +
            "_" + std::to_string(++count()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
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
  static int& count() {
    static int made = 0;
    return made;
  }
  fs::path dir_;
};

}  // namespace koraven::test
