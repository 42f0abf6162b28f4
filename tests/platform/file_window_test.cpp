// A mapped stretch of a real file: read as the file is, and still readable, with the loss told,
// when the file is cut short under it; a bus error of anything else still ends the process.
#include "platform/file_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "support/temp_folder.h"

namespace koraven::platform {
namespace {

class FileWindowTest : public testing::Test {
 protected:
  // A file of the given bytes, open for reading (closed with the test).
  int openWith(const std::string& name, const std::string& bytes) {
    folder_.write(name, bytes);
    const int fd = ::open(folder_.path(name).c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    fds_.push_back(fd);
    return fd;
  }
  ~FileWindowTest() override {
    for (int fd : fds_) ::close(fd);
  }
  // Bytes that differ from page to page and never are all zero.
  static std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + i * 7 % 251);
    return bytes;
  }

  koraven::test::TempFolder folder_;
  std::vector<int> fds_;
  const std::size_t page_ = FileWindow::pageSize();
};

TEST_F(FileWindowTest, ShowsTheStretchAsTheFileHasIt) {
  const std::string bytes = pattern(3 * page_ + 100);
  const int fd = openWith("in", bytes);
  struct Case {
    std::size_t offset, length;
  };
  for (const Case c : {Case{0, bytes.size()}, Case{page_, 2 * page_ + 100}, Case{2 * page_, 5}}) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.length));
    const auto window = FileWindow::open(fd, c.offset, c.length);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->bytes() == std::string_view(bytes).substr(c.offset, c.length));
    EXPECT_TRUE(window->intact());
  }
  EXPECT_FALSE(FileWindow::open(fd, 1, 10)) << "an offset inside a page";
  EXPECT_FALSE(FileWindow::open(fd, 0, 0)) << "nothing to map";
}

// Another program cuts the file to a page and a bit: the reader reads the window to its end
// without a crash, the pages gone read as zeros, and the window says so; a window on another
// file open at the same time is not touched.
TEST_F(FileWindowTest, AFileCutShortUnderTheWindowReadsOnAsZerosAndIsToldAsNotIntact) {
  const std::string bytes = pattern(4 * page_);
  const int cut = openWith("cut", bytes);
  const int kept = openWith("kept", bytes);
  const auto window = FileWindow::open(cut, 0, bytes.size());
  const auto other = FileWindow::open(kept, 0, bytes.size());
  ASSERT_TRUE(window && other);
  ASSERT_EQ(::truncate(folder_.path("cut").c_str(), static_cast<off_t>(page_ + 10)), 0);

  const std::string seen(window->bytes());  // every page touched
  EXPECT_FALSE(window->intact());
  EXPECT_TRUE(seen.substr(0, page_ + 10) == bytes.substr(0, page_ + 10));
  EXPECT_EQ(seen.find_first_not_of('\0', 2 * page_), std::string::npos);
  EXPECT_TRUE(other->bytes() == bytes);
  EXPECT_TRUE(other->intact());

  // A new window on the file as it is now is whole again.
  const auto again = FileWindow::open(cut, 0, page_ + 10);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->bytes() == std::string_view(bytes).substr(0, page_ + 10));
  EXPECT_TRUE(again->intact());
}

// The handler stands in only for its own windows: a mapping of someone else's that loses its
// pages still ends the process with the bus error, as it would without us.
TEST_F(FileWindowTest, ABusErrorOutsideAnyWindowStillEndsTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reports a bus error itself and exits";
#endif
  const std::string bytes = pattern(2 * page_);
  const int fd = openWith("in", bytes);
  const auto window = FileWindow::open(fd, 0, bytes.size());  // the handler is in place
  ASSERT_TRUE(window);
  const std::string foreign = folder_.write("foreign", bytes);
  EXPECT_EXIT(
      {
        const int other = ::open(foreign.c_str(), O_RDONLY);
        auto* at = static_cast<volatile const char*>(::mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, other, 0));
        if (::truncate(foreign.c_str(), 0) != 0) std::_Exit(3);
        std::_Exit(at[page_] == 0 ? 4 : 5);
      },
      testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
}  // namespace koraven::platform
