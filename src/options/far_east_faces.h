// Whether a face is a Far-East font, by the screen's and the printer's font lists.
#pragma once

#include <string>

#include "platform/font_catalog.h"

namespace koraven::options {

// Looks for the face's "@" companion in the printer's list, then in the screen's; a list that
// cannot be read (no printer, for one) is searched as an empty one.
bool isFarEastFace(platform::FontCatalog& fonts, const std::string& face);

}  // namespace koraven::options
