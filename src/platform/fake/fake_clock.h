// A clock that moves only when slept on or moved by the test: waits take no real time.
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace koraven::platform::fake {

class FakeClock : public Clock {
 public:
  // The time of day when the clock was made: 2024-05-06 14:03:25 UTC.
  static constexpr WallTime WallStart = WallTime{} + std::chrono::seconds(1715004205);

  TimePoint now() const override { return now_; }
  void sleepUntil(TimePoint when) override {
    ++sleeps;
    if (when > now_) now_ = when;
  }

  // The time of day moves with the clock, from a fixed moment.
  WallTime wallTime() const override { return WallStart + (now_ - Start); }

  void advance(std::chrono::milliseconds by) { now_ += by; }
  // Since the clock was made: what a test compares.
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - Start);
  }

  int sleeps = 0;

 private:
  // Well after the clock's zero: a wait counted from "never" (no keys yet) is long over.
  static constexpr TimePoint Start = TimePoint{} + std::chrono::hours(1);
  TimePoint now_ = Start;
};

}  // namespace koraven::platform::fake
