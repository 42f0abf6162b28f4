// Qt's X11 platform ends the program with an abort when no display opens; this says so plainly.
#pragma once

#include <string>

namespace koraven::app {

// Watches Qt's messages while the QApplication is made (one watch at a time): when the X11
// platform could not connect, the user reads one line naming the display and the program ends
// with status 1; otherwise what Qt said meanwhile goes on to the handler that was there before,
// once the watch ends or before another fatal message. Asking Qt
// itself spares a connection of our own before Qt's, which the X server would have to make and
// take down again at every start.
class DisplayFailureWatch {
 public:
  // displayName is the display asked for: the -display option, or $DISPLAY when empty.
  explicit DisplayFailureWatch(std::string displayName);
  ~DisplayFailureWatch();
  DisplayFailureWatch(const DisplayFailureWatch&) = delete;
  DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;
};

// The line said when the display `name` (empty: DISPLAY is not set) does not open.
std::string noDisplayMessage(const std::string& name);

}  // namespace koraven::app
