// The names of the fonts the screen and the printer offer.
#pragma once

#include <string>
#include <vector>

namespace koraven::platform {

class FontCatalog {
 public:
  virtual ~FontCatalog() = default;
  // Face names; a face that writes Japanese, Chinese or Korean is also listed as "@" + face.
  // Throws std::runtime_error when the list cannot be read (for the printer: no printer).
  virtual std::vector<std::string> screenFonts() = 0;
  virtual std::vector<std::string> printerFonts() = 0;
  // Whether the window system can show this face (empty names are refused).
  virtual bool acceptsFace(const std::string& face) = 0;
};

}  // namespace koraven::platform
