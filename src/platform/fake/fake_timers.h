// Timers on the fake clock: they run out only when the test moves the clock on.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/timer.h"

namespace koraven::platform::fake {

class FakeTimers : public Timers {
 public:
  explicit FakeTimers(FakeClock& clock) : clock_(clock) {}
  ~FakeTimers() override;

  std::unique_ptr<Timer> make(std::function<void()> due) override;

  // Moves the clock on by `by`: every timer that runs out on the way calls back, in the order
  // of its time (timers due at once in the order they were started), with the clock at that
  // time; what a call back starts runs out within the same advance when its time comes.
  void advance(std::chrono::milliseconds by);
  // How many timers are running now.
  int running() const;

 private:
  class FakeTimer;
  FakeClock& clock_;
  std::vector<FakeTimer*> timers_;
  std::uint64_t starts_ = 0;
};

}  // namespace koraven::platform::fake
