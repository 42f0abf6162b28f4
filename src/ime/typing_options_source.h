// The typing options of KORAVEN.INI as they are now: the file is read again whenever it changed,
// so a save in the editor reaches a running input method.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "settings/typing_options.h"

namespace koraven::ime {

class TypingOptionsSource {
 public:
  explicit TypingOptionsSource(std::string path, platform::FileSystem& files = platform::realFileSystem());

  // Reads the file again when it changed (or appeared, or went) since the last reading; true
  // when it was read. A missing or unreadable file gives the defaults. Costs one stat otherwise.
  bool refresh();
  const settings::TypingOptions& options() const { return options_; }

 private:
  std::string path_;
  platform::FileSystem& files_;
  bool read_ = false;
  std::optional<platform::DiskStamp> stamp_;  // nullopt: no file was there
  settings::TypingOptions options_;
};

}  // namespace koraven::ime
