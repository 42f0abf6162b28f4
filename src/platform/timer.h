// Timers that call back on the program's own thread, between its events.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace koraven::platform {

// One timer: after start(), it calls back once when its time has run out, unless it is started
// again (its time runs from the new start) or stopped first. A timer destroyed never calls back.
class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual ~Timer() = default;

  virtual void start(std::chrono::milliseconds after) = 0;
  virtual void stop() = 0;
  // Started and not yet run out or stopped.
  virtual bool isRunning() const = 0;
};

class Timers {
 public:
  Timers() = default;
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;
  virtual ~Timers() = default;

  // A stopped timer that calls due each time it runs out. due may start or stop the timer.
  virtual std::unique_ptr<Timer> make(std::function<void()> due) = 0;
};

}  // namespace koraven::platform
