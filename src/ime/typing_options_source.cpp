// The typing options of KORAVEN.INI as they are now.
#include "ime/typing_options_source.h"

#include <utility>

#include "platform/ini_profile.h"

namespace koraven::ime {

TypingOptionsSource::TypingOptionsSource(std::string path, platform::FileSystem& files)
    : path_(std::move(path)), files_(files) {}

bool TypingOptionsSource::refresh() {
  platform::DiskStamp now;
  std::optional<platform::DiskStamp> stamp;
  if (files_.stampNow(path_, &now).isOk()) stamp = now;
  if (read_ && stamp == stamp_) return false;
  // One reading, stamped by itself: a save that lands meanwhile is seen at the next refresh.
  std::string text;
  platform::DiskStamp read;
  stamp.reset();
  if (files_.readFile(path_, &text, platform::IniProfile::kMaxFileBytes, &read).isOk()) {
    stamp = read;
  } else {
    text.clear();
  }
  platform::IniSnapshot profile(std::move(text));
  options_ = settings::readTypingOptions(profile);
  stamp_ = stamp;
  read_ = true;
  return true;
}

}  // namespace koraven::ime
