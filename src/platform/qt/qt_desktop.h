// The desktop over Qt and, on X11, the window manager's idea of the active window.
#pragma once

#include "platform/desktop.h"

namespace koraven::platform::qt {

class QtDesktop : public Desktop {
 public:
  QtDesktop() = default;
  QtDesktop(const QtDesktop&) = delete;
  QtDesktop& operator=(const QtDesktop&) = delete;
  ~QtDesktop() override;

  // Our active window's native id; otherwise, on X11, the window manager's active window.
  WindowId activeWindow() override;
  bool isWindowEnabled(WindowId window) override;
  void setCursorPos(int x, int y) override;
  void waitForEvents() override;
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds longest) override;

 private:
  WindowId foreignActiveWindow();

  void* display_ = nullptr;  // our own X connection, opened on first need
  bool displayTried_ = false;
};

}  // namespace koraven::platform::qt
