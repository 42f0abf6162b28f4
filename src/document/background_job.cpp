#include "document/background_job.h"

#include <system_error>
#include <utility>

namespace koraven::document {

BackgroundJob::BackgroundJob() {
  try {
    thread_ = std::thread([this] { serve(); });
  } catch (const std::system_error&) {
    // no thread: start() runs each job in the caller's thread
  }
}

BackgroundJob::~BackgroundJob() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundJob::start(std::function<void()> job) {
  if (!thread_.joinable()) {
    job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  changed_.notify_all();
}

void BackgroundJob::wait() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundJob::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || busy_; });
    if (busy_) {
      // A started job is always finished, even when stopping, so its results are whole.
      std::function<void()> job = std::move(job_);
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      changed_.notify_all();
      continue;
    }
    return;
  }
}

}  // namespace koraven::document
