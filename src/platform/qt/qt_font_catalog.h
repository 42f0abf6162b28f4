// The screen's and printer's font names from Qt's font database.
#pragma once

#include "platform/font_catalog.h"

namespace koraven::platform::qt {

// Every family Qt knows; a family that writes Japanese, Chinese or Korean is followed by its "@"
// companion, the name by which the Far-East test recognises it. Pages are drawn with the same
// font database as the screen, so the printer's list is the screen's, printer or not; asking the
// print system would also cost start-up time for nothing.
class QtFontCatalog : public FontCatalog {
 public:
  std::vector<std::string> screenFonts() override;
  std::vector<std::string> printerFonts() override { return screenFonts(); }
  // One family's writing systems: listing them for every family is a noticeable part of start-up.
  std::optional<bool> knowsFarEastCompanion(const std::string& face) override;
  // Refuses only an empty name: an unknown face falls back to a similar installed font, and
  // refusing it would throw away the user's setting whenever a font is missing.
  bool acceptsFace(const std::string& face) override;
  bool hasFaceFor(Script script) override;
};

}  // namespace koraven::platform::qt
