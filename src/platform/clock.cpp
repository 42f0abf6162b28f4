// The real clock: the steady clock, the thread sleeps, and the system's time of day.
#include "platform/clock.h"

#include <thread>

namespace koraven::platform {
namespace {

class SteadyClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
  void sleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
  WallTime wallTime() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

Clock& Clock::steady() {
  static SteadyClock clock;
  return clock;
}

}  // namespace koraven::platform
