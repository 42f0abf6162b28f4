// Private-profile (INI) access with the semantics of the Windows profile functions.
#pragma once

#include <string>
#include <string_view>

namespace koraven::platform {

class ProfileStore {
 public:
  ProfileStore() = default;
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;
  virtual ~ProfileStore() = default;

  // The value of key in section (both matched case-insensitively), at most bufferSize - 1
  // bytes of it; fallback when the file, the section or the key is missing.
  virtual std::string getString(std::string_view section, std::string_view key,
                                std::string_view fallback, int bufferSize = 255) = 0;
  // Writes one key, updating it in place or adding it (and its section) at the end of the
  // section; all other lines stay as they were. Returns nonzero on success, 0 on failure.
  virtual int putString(std::string_view section, std::string_view key, std::string_view value) = 0;
};

}  // namespace koraven::platform
