// Whether an X display can be opened, asked before Qt is started (Qt aborts without one).
#include "app/x_display_check.h"

// Xlib last: its macros (Bool, Status, None) clash with other headers.
#include <X11/Xlib.h>

namespace koraven::app {

XDisplayProbe::XDisplayProbe(const std::string& name)
    : display_(XOpenDisplay(name.empty() ? nullptr : name.c_str())) {}

XDisplayProbe::~XDisplayProbe() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

}  // namespace koraven::app
