// Timers on Qt's event loop.
#pragma once

#include "platform/timer.h"

namespace koraven::platform::qt {

class QtTimers final : public Timers {
 public:
  std::unique_ptr<Timer> make(std::function<void()> due) override;
};

}  // namespace koraven::platform::qt
