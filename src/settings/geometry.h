// Window positions in KORAVEN.INI: "left top width height" in twips.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_host.h"

namespace koraven::settings {

// Four numbers separated by spaces (missing ones read 0). A left edge below 0 becomes 0 and
// one beyond the screen width half the screen width; the top likewise against the height.
// Width and height are taken as their absolute values.
WindowGeometry readGeometry(std::string_view value, double screenWidth, double screenHeight);

// The four values as decimal numbers joined by single spaces.
std::string geometryString(const WindowGeometry& g);

}  // namespace koraven::settings
