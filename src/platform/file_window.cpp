// A stretch of a regular file seen in memory, safe to read when the file is cut short meanwhile.
#include "platform/file_window.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace koraven::platform {
namespace {

// The windows open now, for the bus-error handler to tell its own faults from any other. It
// only reads them, so they are plain atomics: no lock a signal could find held.
struct Guard {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> begin{0}, end{0};  // the pages mapped; empty while being set up
  std::atomic<bool> cut{false};
};
constexpr int kGuards = 8;
Guard guards[kGuards];
struct sigaction previousAction;

std::size_t pageBytes() {
  static const std::size_t bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return bytes;
}

void onBusError(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Guard& guard : guards) {
    const std::uintptr_t begin = guard.begin.load(std::memory_order_acquire);
    const std::uintptr_t end = guard.end.load(std::memory_order_acquire);
    if (at < begin || at >= end) continue;
    // The file ends before this page: zeros from here to the window's end, so the access
    // that faulted, and every later one, reads on.
    const std::uintptr_t page = at & ~(std::uintptr_t{pageBytes()} - 1);
    if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) ==
        MAP_FAILED)
      break;
    guard.cut.store(true, std::memory_order_release);
    return;
  }
  // Not a window's: whatever handled the signal before handles it.
  if ((previousAction.sa_flags & SA_SIGINFO) && previousAction.sa_sigaction) {
    previousAction.sa_sigaction(signal, info, context);
  } else if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
    previousAction.sa_handler(signal);
  } else {
    // The default: the access faults again on return, and the signal ends the process.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
  }
}

bool installHandler() {
  static const bool installed = [] {
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &previousAction) == 0;
  }();
  return installed;
}

int takeGuard() {
  for (int i = 0; i < kGuards; ++i) {
    bool expected = false;
    if (guards[i].taken.compare_exchange_strong(expected, true)) return i;
  }
  return -1;
}

}  // namespace

std::size_t FileWindow::pageSize() { return pageBytes(); }

std::unique_ptr<FileWindow> FileWindow::open(int fd, std::uint64_t offset, std::size_t length) {
  if (length == 0 || offset % pageBytes() != 0 || !installHandler()) return nullptr;
  const int index = takeGuard();
  if (index < 0) return nullptr;
  Guard& guard = guards[index];
  // Populated at once: one call maps the whole stretch, where touching page after page would
  // fault on each few.
  void* at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, static_cast<off_t>(offset));
  if (at == MAP_FAILED) {
    guard.taken.store(false);
    return nullptr;
  }
  const auto begin = reinterpret_cast<std::uintptr_t>(at);
  const std::uintptr_t end = begin + (length + pageBytes() - 1) / pageBytes() * pageBytes();
  guard.cut.store(false);
  guard.end.store(end, std::memory_order_release);
  guard.begin.store(begin, std::memory_order_release);
  return std::unique_ptr<FileWindow>(new FileWindow(static_cast<const char*>(at), length, index));
}

FileWindow::~FileWindow() {
  Guard& guard = guards[guard_];
  guard.begin.store(0, std::memory_order_release);
  guard.end.store(0, std::memory_order_release);
  ::munmap(const_cast<char*>(begin_), length_);
  guard.taken.store(false, std::memory_order_release);
}

bool FileWindow::intact() const { return !guards[guard_].cut.load(std::memory_order_acquire); }

}  // namespace koraven::platform
