// The screen's and printer's font names from Qt's font database.
#pragma once

#include <functional>

#include "platform/font_catalog.h"

namespace koraven::platform::qt {

// Every family Qt knows; a family that writes Japanese, Chinese or Korean is followed by its "@"
// companion, the name by which the Far-East test recognises it. The printer prints with the same
// fonts, so its list is the same whenever a printer is there.
class QtFontCatalog : public FontCatalog {
 public:
  // printerAvailable decides whether printerFonts() answers; by default, whether the print
  // system lists any printer. The application passes its printer's check (a PDF file counts).
  explicit QtFontCatalog(std::function<bool()> printerAvailable = {});
  std::vector<std::string> screenFonts() override;
  std::vector<std::string> printerFonts() override;
  // Refuses only an empty name: an unknown face falls back to a similar installed font, and
  // refusing it would throw away the user's setting whenever a font is missing.
  bool acceptsFace(const std::string& face) override;

 private:
  std::function<bool()> printerAvailable_;
};

}  // namespace koraven::platform::qt
