// An in-memory profile store for tests, with writes that fail on demand.
#include "platform/fake/memory_profile.h"

#include "platform/ini_profile.h"

namespace koraven::platform::fake {

std::string MemoryProfile::getString(std::string_view section, std::string_view key,
                                     std::string_view fallback, int bufferSize) {
  std::optional<std::string> value = ini::findValue(text, section, key);
  return ini::fitBuffer(value ? std::string_view(*value) : fallback, bufferSize);
}

int MemoryProfile::putString(std::string_view section, std::string_view key,
                             std::string_view value) {
  ++writeAttempts;
  if (writeAttempts == failAtWrite || section.empty() || key.empty()) return 0;
  text = ini::withValue(text, section, key, value);
  writes.push_back({std::string(section), std::string(key), std::string(value)});
  return 1;
}

}  // namespace koraven::platform::fake
