// The system clipboard over QClipboard: our exact bytes plus a Unicode text for other programs.
#pragma once

#include "platform/clipboard.h"

namespace koraven::platform::qt {

// Works on QGuiApplication's clipboard, so it needs a running application. Under X11 the text
// stays offered only while the program runs.
class QtClipboard : public Clipboard {
 public:
  std::string bytes(ClipboardText as) override;
  void setBytes(std::string_view bytes, ClipboardText as) override;
};

// The one clipboard of the program.
Clipboard& systemClipboard();

}  // namespace koraven::platform::qt
