// `koraven --convert MODE [IN [OUT]]`: the character-set conversions on files, without a window.
#include "document/batch_convert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "charset/block_convert.h"
#include "document/block_ring.h"
#include "platform/file_window.h"

namespace koraven::document {
namespace {

constexpr std::string_view kProgram = "koraven --convert: ";

int fail(const std::string& message) {
  std::cerr << kProgram << message << std::endl;
  return 2;
}

std::string reasonOf(int error) { return std::error_code(error, std::generic_category()).message(); }

// The input, a block at a time. The file service reads only whole regular files, and a
// converter also reads pipes and terminals, so this reads the descriptor itself. A regular file
// is seen through windows of its pages rather than copied out, so the bytes are handled once,
// converted straight into the output; what it has beyond its size when opened (a file that grew)
// and any other input are read.
class Input {
 public:
  explicit Input(const std::string& path) : path_(path) {
    if (path == "-") {
      fd_ = STDIN_FILENO;
    } else {
      do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
      } while (fd_ < 0 && errno == EINTR);
      if (fd_ < 0) {
        error_ = errno;
        return;
      }
    }
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
      const off_t at = ::lseek(fd_, 0, SEEK_CUR);  // standard input may be a file part read
      if (at >= 0 && at % static_cast<off_t>(platform::FileWindow::pageSize()) == 0 && st.st_size > at) {
        offset_ = static_cast<std::uint64_t>(at);
        mappedEnd_ = static_cast<std::uint64_t>(st.st_size);
        positioned_ = false;
      }
    }
    // A file is read once from start to end: the kernel may read ahead further.
    if (path != "-") ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
  ~Input() {
    if (ahead_.valid()) ahead_.wait();  // it maps from the descriptor
    window_.reset();
    if (fd_ > STDIN_FILENO) ::close(fd_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The next block, at most size bytes: from the file's window, or read into buffer. *last
  // tells that the input ends with it. False, with error() set, on failure.
  bool next(char* buffer, std::size_t size, std::string_view* block, bool* last) {
    *last = false;
    if (offset_ < mappedEnd_) {
      if (!window_ || offset_ >= windowStart_ + window_->bytes().size()) {
        window_.reset();
        if (ahead_.valid() && aheadStart_ == offset_) {
          window_ = ahead_.get();
        } else {
          window_ = platform::FileWindow::open(fd_, offset_, windowLength(offset_));
        }
        windowStart_ = offset_;
        if (window_) mapAhead(offset_ + window_->bytes().size());
      }
      if (window_) {
        const std::string_view rest = window_->bytes().substr(static_cast<std::size_t>(offset_ - windowStart_));
        *block = rest.substr(0, size);
        offset_ += block->size();
        return true;
      }
      mappedEnd_ = 0;  // not to be mapped after all: read on from here
    }
    if (!positioned_) {
      if (::lseek(fd_, static_cast<off_t>(offset_), SEEK_SET) < 0) return readFailed(errno);
      positioned_ = true;
    }
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd_, buffer + got, size - got);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        return readFailed(errno);
      }
      got += static_cast<std::size_t>(n);
    }
    *block = {buffer, got};
    *last = got < size;
    return true;
  }
  // False once a block given from a window was not all the file's: the file was cut short
  // while it was read. Asked after each block is converted.
  bool intact() {
    if (!window_ || window_->intact()) return true;
    cut_ = true;
    return false;
  }

  int error() const { return error_; }
  std::string failure() const {
    using Kind = platform::FileStatus::Kind;
    const std::string name = path_ == "-" ? "standard input" : path_;
    if (cut_) return platform::FileStatus::failure(Kind::ReadFailed, name, "the file became shorter while it was read").message();
    return platform::FileStatus::failure(error_ == ENOENT ? Kind::NotFound : Kind::ReadFailed, name, reasonOf(error_))
        .message();
  }

 private:
  // Mapped this much at a time: few calls, while the pages mapped stay few. The first windows
  // are smaller, so the first block is written soon.
  static constexpr std::size_t kWindowSize = std::size_t{4} << 20;
  static constexpr std::size_t kFirstWindowSize = std::size_t{256} << 10;

  std::size_t windowLength(std::uint64_t start) {
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(windowSize_, mappedEnd_ - start));
    windowSize_ = std::min(2 * windowSize_, kWindowSize);
    return length;
  }
  // The next window is mapped, its pages looked up (and on a disk read), by a thread of its own
  // while this one is converted, so the converting thread only converts. Without a thread it
  // is mapped when it is reached.
  void mapAhead(std::uint64_t start) {
    if (start >= mappedEnd_) return;
    const std::size_t length = windowLength(start);
    try {
      ahead_ = std::async(std::launch::async, [fd = fd_, start, length] { return platform::FileWindow::open(fd, start, length); });
      aheadStart_ = start;
    } catch (const std::system_error&) {
      windowSize_ = length;  // the same window, once it is reached
    }
  }

  bool readFailed(int error) {
    error_ = error;
    return false;
  }

  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  bool cut_ = false;
  bool positioned_ = true;  // the descriptor stands at offset_, for reading on past the mapped part
  std::uint64_t offset_ = 0, mappedEnd_ = 0;  // the next byte to give; the end of the mapped part
  std::uint64_t windowStart_ = 0;
  std::size_t windowSize_ = kFirstWindowSize;  // of the next window
  std::unique_ptr<platform::FileWindow> window_;
  std::future<std::unique_ptr<platform::FileWindow>> ahead_;  // the window after it, being mapped
  std::uint64_t aheadStart_ = 0;
};

// Standard output is the shell's to choose (a pipe, a terminal, a file opened for us), so it
// is written straight, as it is.
class StandardOutput : public platform::FileWriter {
 public:
  platform::FileStatus write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (put < 0) {
        if (errno == EINTR) continue;
        return failed(errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return platform::FileStatus::ok();
  }
  // No name to stamp: the conversion never asks for one.
  platform::FileStatus commit(platform::DiskStamp*) override { return platform::FileStatus::ok(); }

 private:
  static platform::FileStatus failed(int error) {
    return platform::FileStatus::failure(platform::FileStatus::Kind::WriteFailed, "standard output",
                                         reasonOf(error));
  }
};

// One stage of the conversion on a thread of its own, running step until it says there is no
// more; stopped and joined on every way out (a stopped ring lets it go at its next block). Where
// no thread can be had, the writing thread runs the step itself, once for each block it writes.
class StageThread {
 public:
  StageThread(BlockRing& ring, const std::function<bool()>& step) : ring_(ring), step_(step) {
    try {
      thread_ = std::thread([this] {
        while (step_()) {
        }
      });
    } catch (const std::system_error&) {
      // no thread: stepHereIfAlone() does the work
    }
  }
  ~StageThread() { finish(); }
  StageThread(const StageThread&) = delete;
  StageThread& operator=(const StageThread&) = delete;
  void stepHereIfAlone() {
    if (!thread_.joinable() && more_) more_ = step_();
  }
  void finish() {
    if (!thread_.joinable()) return;
    ring_.stop();
    thread_.join();
  }

 private:
  BlockRing& ring_;
  std::function<bool()> step_;
  std::thread thread_;
  bool more_ = true;
};

int convert(const std::vector<std::string>& args, platform::FileSystem& files, std::size_t blockSize) {
  if (args.empty()) return fail("missing mode (see koraven --help)");
  std::unique_ptr<charset::BlockConverter> converter = charset::makeBlockConverter(args[0]);
  if (!converter) return fail("unknown mode \"" + args[0] + "\" (see koraven --help)");
  if (args.size() > 3) return fail("unexpected argument \"" + args[3] + "\"");
  const std::string inPath = args.size() > 1 ? args[1] : "-";
  const std::string outPath = args.size() > 2 ? args[2] : "-";

  Input input(inPath);
  if (input.error() != 0) return fail(input.failure());
  enum Stage : std::size_t { kFill, kWrite, kStages };
  BlockRing ring(kStages, kConvertSlots, blockSize, converter->maxOutput(blockSize));

  // The output is begun only once the input is open, so a missing input leaves no file.
  platform::FileStatus status;
  std::unique_ptr<platform::FileWriter> output;
  if (outPath == "-") {
    output = std::make_unique<StandardOutput>();
  } else {
    output = files.beginWrite(outPath, &status);
    if (!output) return fail(status.message());
  }
  // One thread converts the blocks (and reads them, where the input is not mapped) while this
  // one writes those before, so the conversion costs the writing no time. A slot is small
  // enough that its conversion is still in the processor's cache when it is written.
  StageThread filling(ring, [&] {
    BlockRing::Slot* slot = ring.next(kFill);
    if (!slot) return false;
    std::string_view block;
    bool last = false;
    slot->failed = !input.next(slot->input.get(), blockSize, &block, &last);
    slot->last = slot->failed || last;
    slot->length = slot->failed ? 0 : converter->convert(block, slot->last, slot->output.get());
    if (!input.intact()) slot->failed = slot->last = true;
    const bool more = !slot->last;
    ring.done(kFill);
    return more;
  });
  // Leaving without commit() abandons a replacement: the old OUT stays as it was.
  for (bool last = false; !last;) {
    filling.stepHereIfAlone();
    BlockRing::Slot& slot = *ring.next(kWrite);
    if (slot.failed) return fail(input.failure());
    status = output->write({slot.output.get(), slot.length});
    last = slot.last;
    ring.done(kWrite);
    if (!status.isOk()) return fail(status.message());
  }
  filling.finish();
  if (status = output->commit(); !status.isOk()) return fail(status.message());
  if (const long long unmapped = converter->unmapped(); unmapped >= 0) {
    std::cerr << kProgram << unmapped << " character(s) without a TIS-620 code written as \"?\"" << std::endl;
  }
  return 0;
}

}  // namespace

int batchConvertMain(const std::vector<std::string>& args, platform::FileSystem& files,
                     std::size_t blockSize) {
  try {
    return convert(args, files, blockSize);
  } catch (const std::bad_alloc&) {
    return fail("not enough memory");
  }
}

std::string_view batchConvertUsage() {
  return "  --convert MODE [IN [OUT]]  convert IN (default: standard input) to OUT (default:\n"
         "                             standard output) without opening a window; MODE is one of\n"
         "      doc-to-text   clean up the text of a CU-Writer document\n"
         "      tis-to-tt     TIS-620 to the Thai TrueType set (positional variants)\n"
         "      tt-to-tis     the Thai TrueType set to TIS-620\n"
         "      to-lumaset    TIS-620 or Thai TrueType to the Lumaset code\n"
         "      from-lumaset  the Lumaset code to the Thai TrueType set\n"
         "      to-utf8       TIS-620 or Thai TrueType to UTF-8\n"
         "      from-utf8     UTF-8 to TIS-620 (unmappable characters become \"?\"; a byte-order\n"
         "                    mark at the start is left out)\n"
         "    A regular OUT is replaced only once it is complete (through a symbolic link, its\n"
         "    target is); a FIFO, device or terminal is written straight into.\n"
         "    Exit status 0 on success, 2 on a bad mode or an unreadable or unwritable file.\n";
}

}  // namespace koraven::document
