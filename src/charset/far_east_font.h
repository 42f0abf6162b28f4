// Recognising a Far-East edit font, under which no Thai processing is done.
#pragma once

#include <span>
#include <string>

namespace koraven::charset {

// True when faceNames holds "@" + face exactly (the vertical-writing companion that Far-East
// fonts have). The caller lists the printer's faces and the screen's; a list that cannot be
// read simply contributes nothing.
bool detectFarEastFont(std::span<const std::string> faceNames, const std::string& face);

}  // namespace koraven::charset
