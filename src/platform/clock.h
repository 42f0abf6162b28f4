// Time for the parts that wait: the moment now, and sleeping until a moment; and the time of day.
#pragma once

#include <chrono>

namespace koraven::platform {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using WallTime = std::chrono::system_clock::time_point;

  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  virtual TimePoint now() const = 0;
  // Returns once `when` has come (at once when it has passed).
  virtual void sleepUntil(TimePoint when) = 0;
  // The time of day, to tell people when something happened; never to wait by (it may jump).
  virtual WallTime wallTime() const = 0;

  // The real one: the steady clock, the thread sleeps, and the system's time of day.
  static Clock& steady();
};

}  // namespace koraven::platform
