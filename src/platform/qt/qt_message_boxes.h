// Message boxes as Qt windows.
#pragma once

#include "platform/message_boxes.h"

namespace koraven::platform::qt {

// A modal QMessageBox over the active window, titled "Koraven", buttons and icon from the
// Windows-numbered flags: buttons 0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel,
// 4 Yes/No, 5 Retry/Cancel; icons 16 stop, 32 question, 48 exclamation, 64 information;
// 0x100/0x200 make the second/third button the default.
class QtMessageBoxes : public MessageBoxes {
 public:
  int show(std::string_view text, int flags) override;
  int showTitled(std::string_view text, int flags, std::string_view title) override;
};

}  // namespace koraven::platform::qt
