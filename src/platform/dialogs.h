// The common dialogs: open and save a file, choose a font.
#pragma once

#include <optional>
#include <string>

#include "platform/control_font.h"

namespace koraven::platform {

struct FileDialogRequest {
  std::string title;
  std::string filter;            // "description|pattern|description|pattern", patterns ";"-separated
  int filterIndex = 1;           // 1-based, as chosen last time
  std::string fileName;          // proposed name or path
  std::string defaultExtension;  // added when the chosen name has none
};
struct FileDialogResult {
  std::string path;
  int filterIndex = 1;
};

// Font dialog flags in the Windows numbering.
namespace cf {
inline constexpr int ScreenFonts = 1, PrinterFonts = 2, Both = 3, NoSimulations = 0x1000,
                     LimitSize = 0x2000, Effects = 0x100;
}
struct FontDialogRequest {
  ControlFont font;
  int flags = cf::Both;
  int minSize = 0;  // with LimitSize
  int maxSize = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Each returns nothing when the user cancels.
  virtual std::optional<FileDialogResult> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<ControlFont> chooseFont(const FontDialogRequest& request) = 0;
};

}  // namespace koraven::platform
