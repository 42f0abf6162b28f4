// Timers on the fake clock: they run out only when the test moves the clock on.
#include "platform/fake/fake_timers.h"

#include <algorithm>
#include <utility>

namespace koraven::platform::fake {

// Each timer enters itself in its maker's list by raw pointer and leaves it when destroyed; the
// caller owns it. Either side may go first, since the maker's destructor clears timers_.
class FakeTimers::FakeTimer final : public Timer {
 public:
  FakeTimer(FakeTimers& timers, std::function<void()> due) : timers_(&timers), due_(std::move(due)) {
    timers_->timers_.push_back(this);
  }
  ~FakeTimer() override {
    if (timers_) std::erase(timers_->timers_, this);
  }

  // Starting a running timer replaces its due time and takes a new order number, putting it behind
  // others due at the same moment.
  void start(std::chrono::milliseconds after) override {
    if (!timers_) return;
    dueAt_ = timers_->clock_.now() + after;
    order_ = ++timers_->starts_;
    running_ = true;
  }
  void stop() override { running_ = false; }
  bool isRunning() const override { return running_; }

  FakeTimers* timers_;
  std::function<void()> due_;
  Clock::TimePoint dueAt_{};
  std::uint64_t order_ = 0;
  bool running_ = false;
};

FakeTimers::~FakeTimers() {
  // A timer kept longer than its maker only never runs out.
  for (FakeTimer* timer : timers_) timer->timers_ = nullptr;
}

std::unique_ptr<Timer> FakeTimers::make(std::function<void()> due) {
  return std::make_unique<FakeTimer>(*this, std::move(due));
}

void FakeTimers::advance(std::chrono::milliseconds by) {
  const Clock::TimePoint end = clock_.now() + by;
  for (;;) {
    // The search starts afresh each round, because a call back may make, destroy, start or stop
    // timers and so change the list.
    FakeTimer* next = nullptr;
    for (FakeTimer* timer : timers_) {
      if (!timer->running_ || timer->dueAt_ > end) continue;
      if (!next || std::pair(timer->dueAt_, timer->order_) < std::pair(next->dueAt_, next->order_)) next = timer;
    }
    if (!next) break;
    // A timer already due, such as one started with 0 ms, runs without moving the clock.
    if (next->dueAt_ > clock_.now())
      clock_.advance(std::chrono::duration_cast<std::chrono::milliseconds>(next->dueAt_ - clock_.now()));
    // Cleared before the call, so that a timer restarted by its own call back stays running.
    next->running_ = false;
    // A copy: the call back may destroy the timer.
    const std::function<void()> due = next->due_;
    due();
  }
  if (end > clock_.now()) clock_.advance(std::chrono::duration_cast<std::chrono::milliseconds>(end - clock_.now()));
}

int FakeTimers::running() const {
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const FakeTimer* t) { return t->running_; }));
}

}  // namespace koraven::platform::fake
