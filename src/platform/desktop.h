// The desktop beyond the editor's own drawing: which window is active, the mouse pointer, waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace koraven::platform {

// A top-level window of any program, as the window system names it; 0 is no window.
using WindowId = std::uint64_t;

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The window that has the keyboard now, ours or another program's; 0 when none has.
  virtual WindowId activeWindow() = 0;
  // Whether the window accepts input: one of ours only while enabled, another program's always.
  virtual bool isWindowEnabled(WindowId window) = 0;
  // Moves the mouse pointer to a screen position in pixels.
  virtual void setCursorPos(int x, int y) = 0;
  // Runs the pending window events, first waiting a few milliseconds for one when none is
  // queued: a loop that waits for the user turns without spinning.
  virtual void waitForEvents() = 0;
  // Runs window events, waiting for them, until `done` holds or `longest` has passed; says
  // whether done holds.
  virtual bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds longest) = 0;
  // Returns once every window event the window system had sent us before the call has been
  // handled (keys still on their way to one of our windows, say), or after `longest`.
  virtual void catchUp(std::chrono::milliseconds longest) = 0;
};

}  // namespace koraven::platform
