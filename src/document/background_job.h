// One job at a time on a thread of its own, so the converter can read, convert and write
// different blocks at once.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace koraven::document {

class BackgroundJob {
 public:
  BackgroundJob();
  // Waits for the job under way: the buffers it uses outlive it.
  ~BackgroundJob();
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Begins job, after wait() for the one before. Where no thread could be had, runs it at once.
  void start(std::function<void()> job);
  // Returns once the started job is done (at once when none is under way).
  void wait();

 private:
  void serve();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;
  bool stop_ = false;
};

}  // namespace koraven::document
