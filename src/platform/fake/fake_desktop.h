// A desktop the test scripts: the active window, disabled windows, pointer moves, each wait.
#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/desktop.h"

namespace koraven::platform::fake {

class FakeDesktop : public Desktop {
 public:
  WindowId activeWindow() override { return active; }
  bool isWindowEnabled(WindowId window) override { return window != 0 && !disabled.contains(window); }
  void setCursorPos(int x, int y) override { pointerMoves.emplace_back(x, y); }
  // Each wait takes this long on the desktop's own clock.
  static constexpr std::chrono::milliseconds WaitLength{20};
  void waitForEvents() override {
    ++waits;
    elapsed += WaitLength;
    if (onWait) onWait();
  }
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds longest) override {
    for (const auto until = elapsed + longest; !done(); waitForEvents())
      if (elapsed >= until) return false;
    return true;
  }

  WindowId active = 0;
  std::set<WindowId> disabled;
  std::vector<std::pair<int, int>> pointerMoves;
  void catchUp(std::chrono::milliseconds) override {
    ++catchUps;
    if (onCatchUp) onCatchUp();
  }

  int waits = 0, catchUps = 0;
  // Runs on every catch-up: events that were on their way (keys into our window, say).
  std::function<void()> onCatchUp;
  std::chrono::milliseconds elapsed{0};  // the time the waits took
  // Runs on every wait: where a test plays the user (clicks another window, presses ESC).
  std::function<void()> onWait;
};

}  // namespace koraven::platform::fake
