// `koraven --convert MODE [IN [OUT]]`: the character-set conversions on files, without a window.
#include "document/batch_convert.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "charset/block_convert.h"

namespace koraven::document {
namespace {

constexpr std::string_view kProgram = "koraven --convert: ";

int fail(const std::string& message) {
  std::cerr << kProgram << message << std::endl;
  return 2;
}

std::string reasonOf(int error) { return std::error_code(error, std::generic_category()).message(); }

// The input, read a block at a time. The file service reads only whole regular files, and a
// converter also reads pipes and terminals, so this reads the descriptor itself.
class Input {
 public:
  explicit Input(const std::string& path) : path_(path) {
    if (path == "-") {
      fd_ = STDIN_FILENO;
      return;
    }
    do {
      fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) error_ = errno;
  }
  ~Input() {
    if (fd_ > STDIN_FILENO) ::close(fd_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Fills buffer[0..size) as far as the input goes; the count read (0 at the end), or -1
  // with error() set.
  long long read(char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd_, buffer + got, size - got);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        return -1;
      }
      got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
  }

  int error() const { return error_; }
  std::string failure() const {
    using Kind = platform::FileStatus::Kind;
    return platform::FileStatus::failure(error_ == ENOENT ? Kind::NotFound : Kind::ReadFailed,
                                         path_ == "-" ? "standard input" : path_, reasonOf(error_))
        .message();
  }

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

// Reads the next block on a thread of its own while the caller converts and writes the one
// before, so the copy out of the kernel does not add to the conversion's time. Where no thread
// can be had, it reads in the caller's thread.
class BlockReader {
 public:
  BlockReader(Input& input, std::size_t blockSize) : input_(input), blockSize_(blockSize) {
    try {
      thread_ = std::thread([this] { serve(); });
    } catch (const std::system_error&) {
      // no thread: start() reads at once
    }
  }
  ~BlockReader() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();  // after any read under way: its buffer outlives it
  }
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  // Begins reading the next block into buffer.
  void start(char* buffer) {
    if (!thread_.joinable()) {
      result_ = input_.read(buffer, blockSize_);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      request_ = buffer;
      done_ = false;
    }
    changed_.notify_all();
  }
  // The count read into the started block, as Input::read gives it.
  long long wait() {
    if (!thread_.joinable()) return result_;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    return result_;
  }

 private:
  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stop_ || request_ != nullptr; });
      if (stop_) return;
      char* buffer = std::exchange(request_, nullptr);
      lock.unlock();
      const long long got = input_.read(buffer, blockSize_);
      lock.lock();
      result_ = got;
      done_ = true;
      changed_.notify_all();
    }
  }

  Input& input_;
  std::size_t blockSize_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  char* request_ = nullptr;
  bool done_ = false;
  bool stop_ = false;
  long long result_ = 0;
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
  platform::FileStatus commit() override { return platform::FileStatus::ok(); }

 private:
  static platform::FileStatus failed(int error) {
    return platform::FileStatus::failure(platform::FileStatus::Kind::WriteFailed, "standard output",
                                         reasonOf(error));
  }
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
  // Two input blocks: the next one is read while this one is converted and written.
  const std::unique_ptr<char[]> blocks[2] = {std::unique_ptr<char[]>(new char[blockSize]),
                                             std::unique_ptr<char[]>(new char[blockSize])};
  const std::unique_ptr<char[]> converted(new char[converter->maxOutput(blockSize)]);

  // The output is begun only once the input is open, so a missing input leaves no file.
  platform::FileStatus status;
  std::unique_ptr<platform::FileWriter> output;
  if (outPath == "-") {
    output = std::make_unique<StandardOutput>();
  } else {
    output = files.beginWrite(outPath, &status);
    if (!output) return fail(status.message());
  }
  // Leaving without commit() abandons a replacement: the old OUT stays as it was.
  BlockReader reader(input, blockSize);
  reader.start(blocks[0].get());
  for (int current = 0, last = false; !last; current ^= 1) {
    const long long got = reader.wait();
    if (got < 0) return fail(input.failure());
    last = static_cast<std::size_t>(got) < blockSize;
    if (!last) reader.start(blocks[current ^ 1].get());
    const std::size_t length =
        converter->convert({blocks[current].get(), static_cast<std::size_t>(got)}, last, converted.get());
    if (status = output->write({converted.get(), length}); !status.isOk()) return fail(status.message());
  }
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
         "      from-utf8     UTF-8 to TIS-620 (unmappable characters become \"?\")\n"
         "    A regular OUT is replaced only once it is complete (through a symbolic link, its\n"
         "    target is); a FIFO, device or terminal is written straight into.\n"
         "    Exit status 0 on success, 2 on a bad mode or an unreadable or unwritable file.\n";
}

}  // namespace koraven::document
