// The names of the fonts the screen and the printer offer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace koraven::platform {

// The scripts the editor's own texts need a face for: Thai for the documents, Japanese for the
// menus, dialogs and messages.
enum class Script { Thai, Japanese };

class FontCatalog {
 public:
  virtual ~FontCatalog() = default;
  // Face names; a face that writes Japanese, Chinese or Korean is also listed as "@" + face.
  // Throws std::runtime_error when the list cannot be read (for the printer: no printer).
  virtual std::vector<std::string> screenFonts() = 0;
  virtual std::vector<std::string> printerFonts() = 0;
  // Whether both lists would name face's "@" companion, when the catalog can tell without
  // listing every face; nothing when it cannot (the lists are then searched).
  virtual std::optional<bool> knowsFarEastCompanion(const std::string& face) {
    (void)face;
    return std::nullopt;
  }
  // Whether the window system can show this face (empty names are refused).
  virtual bool acceptsFace(const std::string& face) = 0;
  // Whether some installed face writes the script (else its letters show as boxes).
  virtual bool hasFaceFor(Script script) = 0;
};

}  // namespace koraven::platform
