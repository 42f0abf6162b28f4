// Modal message boxes with the product's title.
#pragma once

#include <string_view>

namespace koraven::platform {

// Flags and results in the Windows message-box numbering.
namespace mb {
inline constexpr int Ok = 0, YesNoCancel = 3, YesNo = 4, IconExclamation = 48;
// The second button is the default one (Enter answers it).
inline constexpr int DefaultSecond = 0x100;
inline constexpr int IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
}

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows text (UTF-8) with the title "Koraven"; flags = buttons + icon. Returns the Id* pressed.
  virtual int show(std::string_view text, int flags) = 0;
  // The same box titled title (UTF-8) instead: the save prompt carries the window's caption.
  virtual int showTitled(std::string_view text, int flags, std::string_view title) = 0;
};

}  // namespace koraven::platform
