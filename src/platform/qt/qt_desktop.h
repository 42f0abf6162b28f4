// The desktop over Qt and, on X11, the window manager's idea of the active window.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <memory>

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
  // On X11 a message of our own goes to a window of ours through the server: it comes after
  // every event the server had sent us before it.
  void catchUp(std::chrono::milliseconds longest) override;

 private:
  WindowId foreignActiveWindow();

  void* openDisplay();

  // Sees our message come in among Qt's own window events.
  class MarkFilter : public QAbstractNativeEventFilter {
   public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    unsigned long atom = 0;
    long seen = 0;
  };

  void* display_ = nullptr;  // our own X connection, opened on first need
  bool displayTried_ = false;
  std::unique_ptr<QWindow> markWindow_;
  std::unique_ptr<MarkFilter> markFilter_;
  long marks_ = 0;
};

}  // namespace koraven::platform::qt
