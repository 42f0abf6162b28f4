// Timers on Qt's event loop.
#include "platform/qt/qt_timers.h"

#include <QTimer>
#include <utility>

namespace koraven::platform::qt {
namespace {

// Wraps a single-shot QTimer, so each start leads to at most one call of due, and starting again
// while it runs begins the wait anew.
class QtTimer final : public Timer {
 public:
  explicit QtTimer(std::function<void()> due) : due_(std::move(due)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { due_(); });
  }
  void start(std::chrono::milliseconds after) override { timer_.start(after); }
  void stop() override { timer_.stop(); }
  bool isRunning() const override { return timer_.isActive(); }

 private:
  // Declared before timer_ and so destroyed after it: the connection never outlives the function
  // it calls.
  std::function<void()> due_;
  QTimer timer_;
};

}  // namespace

std::unique_ptr<Timer> QtTimers::make(std::function<void()> due) { return std::make_unique<QtTimer>(std::move(due)); }

}  // namespace koraven::platform::qt
