// Whether an X display can be opened, asked before Qt is started (Qt aborts without one).
#pragma once

#include <string>

namespace koraven::app {

// Opens and closes a connection to the display `name`, or to $DISPLAY when name is empty.
bool canOpenXDisplay(const std::string& name);

}  // namespace koraven::app
