// Further editors, each a process of its own, for files this editor does not open itself.
#pragma once

#include <string>
#include <vector>

namespace koraven::app {

// Starts one editor for each file, as the desktop's menu starts one (the program beside this
// one), with the Qt options this one was given, so it reaches the same display. A file that no
// editor could be started for is named on standard error.
void startEditorsFor(const std::vector<std::string>& files, const std::vector<std::string>& qtArguments);

}  // namespace koraven::app
