// A stretch of a regular file seen in memory, read-only, that stays safe to read when another
// program cuts the file short meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace koraven::platform {

// Bytes [offset, offset + length) of an open regular file, mapped rather than copied out. Reading
// a mapped page the file no longer reaches would stop the process (SIGBUS); here such a page is
// replaced by zeros as it is touched and the window remembers it, so the reader finishes its
// pass and then asks intact(). A few windows may be open at once in a process.
class FileWindow {
 public:
  // Null where the stretch cannot be mapped (the caller reads the file instead). offset is a
  // multiple of pageSize(); length is not 0.
  static std::unique_ptr<FileWindow> open(int fd, std::uint64_t offset, std::size_t length);
  static std::size_t pageSize();
  ~FileWindow();
  FileWindow(const FileWindow&) = delete;
  FileWindow& operator=(const FileWindow&) = delete;

  std::string_view bytes() const { return {begin_, length_}; }
  // False once a page of the window was found beyond the end of the file: the file is shorter
  // than it was, and what was read of the window since its mapping is not all the file's.
  bool intact() const;

 private:
  FileWindow(const char* begin, std::size_t length, int guard) : begin_(begin), length_(length), guard_(guard) {}
  const char* begin_;
  std::size_t length_;
  int guard_;  // its place among the guarded windows
};

}  // namespace koraven::platform
