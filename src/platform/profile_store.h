// Private-profile (INI) access with the semantics of the Windows profile functions.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace koraven::platform {

// One key to write: section, key and the value it gets.
struct ProfileEntry {
  std::string section, key, value;
  bool operator==(const ProfileEntry&) const = default;
};

class ProfileStore {
 public:
  ProfileStore() = default;
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;
  virtual ~ProfileStore() = default;

  // The value of key in section (both matched case-insensitively), at most bufferSize - 1
  // bytes of it; fallback when the file, the section or the key is missing. A value that
  // starts and ends with a double quote is read without the two quotes.
  virtual std::string getString(std::string_view section, std::string_view key,
                                std::string_view fallback, int bufferSize = 255) = 0;
  // Writes one key, updating it in place or adding it (and its section) at the end of the
  // section; all other lines stay as they were. Returns nonzero on success, 0 on failure.
  virtual int putString(std::string_view section, std::string_view key, std::string_view value) = 0;
  // Writes every entry, in order, as putString would. Stores that keep a file replace it once
  // for the whole batch, so that a failure (or a crash) leaves the old file or the new one,
  // never a mix; this default writes the keys one by one and stops at the first failure, the
  // keys before it staying written. Returns nonzero on success, 0 on failure.
  virtual int putStrings(std::span<const ProfileEntry> entries) {
    for (const ProfileEntry& e : entries)
      if (putString(e.section, e.key, e.value) == 0) return 0;
    return 1;
  }
};

}  // namespace koraven::platform
