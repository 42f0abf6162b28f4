// Recognising a Far-East edit font, under which no Thai processing is done.
#pragma once

#include <string>

#include "platform/font_catalog.h"

namespace koraven::charset {

// True when a font named "@" + face (the vertical-writing companion Far-East fonts have)
// is in the printer's list or else in the screen's; a list that cannot be read counts as empty.
bool detectFarEastFont(platform::FontCatalog& fonts, const std::string& face);

}  // namespace koraven::charset
