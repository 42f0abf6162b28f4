// An in-memory profile store for tests, with writes that fail on demand.
#include "platform/fake/memory_profile.h"

#include "platform/ini_profile.h"

namespace koraven::platform::fake {

std::string MemoryProfile::getString(std::string_view section, std::string_view key,
                                     std::string_view fallback, int bufferSize) {
  std::optional<std::string> value = ini::findValue(text, section, key);
  // A key that is present with an empty value gives that value, not the fallback; both are fitted
  // to the buffer.
  return ini::fitBuffer(value ? std::string_view(*value) : fallback, bufferSize);
}

int MemoryProfile::putString(std::string_view section, std::string_view key,
                             std::string_view value) {
  const ProfileEntry entry{std::string(section), std::string(key), std::string(value)};
  return putStrings(std::span(&entry, 1));
}

int MemoryProfile::putStrings(std::span<const ProfileEntry> entries) {
  // Changes gather in a copy, so an early return leaves text and writes untouched.
  std::string updated = text;
  for (const ProfileEntry& e : entries) {
    ++writeAttempts;
    // With failAtWrite 3 and two batches of two keys, the second batch fails at its first key,
    // leaving writeAttempts at 3.
    if (writeAttempts == failAtWrite || e.section.empty() || e.key.empty()) return 0;
    updated = ini::withValue(updated, e.section, e.key, e.value);
  }
  text = std::move(updated);
  for (const ProfileEntry& e : entries) writes.push_back({e.section, e.key, e.value});
  ++replacements;
  return 1;
}

}  // namespace koraven::platform::fake
