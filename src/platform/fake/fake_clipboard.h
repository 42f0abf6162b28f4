// An in-memory clipboard that records how it was used, for tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clipboard.h"

namespace koraven::platform::fake {

// Holds one byte text (nothing at first); a text set "from another program" is read as is.
class FakeClipboard : public Clipboard {
 public:
  std::string bytes(ClipboardText as) override {
    lastReadAs = as;
    ++reads;
    return content.value_or(std::string());
  }
  void setBytes(std::string_view bytes, ClipboardText as) override {
    content = std::string(bytes);
    lastSetAs = as;
    ++sets;
  }

  std::optional<std::string> content;
  std::optional<ClipboardText> lastSetAs, lastReadAs;
  int sets = 0, reads = 0;
};

}  // namespace koraven::platform::fake
