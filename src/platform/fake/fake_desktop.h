// A desktop the test scripts: the active window, disabled windows, pointer moves, each wait.
#pragma once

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
  void waitForEvents() override {
    ++waits;
    if (onWait) onWait();
  }

  WindowId active = 0;
  std::set<WindowId> disabled;
  std::vector<std::pair<int, int>> pointerMoves;
  int waits = 0;
  // Runs on every wait: where a test plays the user (clicks another window, presses ESC).
  std::function<void()> onWait;
};

}  // namespace koraven::platform::fake
