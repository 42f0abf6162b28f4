// Whether an X display can be opened, asked before Qt is started (Qt aborts without one).
#pragma once

#include <memory>
#include <string>

namespace koraven::app {

// A connection to the display, held open until Qt has its own: closing the only client of a
// display makes some servers reset before the next one may connect.
class XDisplayProbe {
 public:
  // Connects to the display `name`, or to $DISPLAY when name is empty.
  explicit XDisplayProbe(const std::string& name);
  ~XDisplayProbe();
  XDisplayProbe(const XDisplayProbe&) = delete;
  XDisplayProbe& operator=(const XDisplayProbe&) = delete;
  bool opened() const { return display_ != nullptr; }

 private:
  void* display_ = nullptr;  // Xlib's Display, kept out of this header
};

}  // namespace koraven::app
