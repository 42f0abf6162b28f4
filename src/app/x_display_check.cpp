// Whether an X display can be opened, asked before Qt is started (Qt aborts without one).
#include "app/x_display_check.h"

// Xlib last: its macros (Bool, Status, None) clash with other headers.
#include <X11/Xlib.h>

namespace koraven::app {

bool canOpenXDisplay(const std::string& name) {
  Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!display) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace koraven::app
