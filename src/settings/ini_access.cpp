// Reading and writing one KORAVEN.INI key the way the settings store needs it.
#include "settings/ini_access.h"

#include <algorithm>

#include "settings/value_text.h"

namespace koraven::settings {

std::string getIniString(platform::ProfileStore& profile, std::string_view section,
                         std::string_view key) {
  std::string value = profile.getString(section, key, "", kIniBufferSize);
  // Whatever the store returns, the caller's buffer holds at most 254 bytes.
  value.resize(std::min({value.find('\0'), value.size(), size_t{kIniBufferSize - 1}}));
  return trimBlanks(value);
}

int putIniString(platform::ProfileStore& profile, std::string_view section, std::string_view key,
                 std::string_view value) {
  return profile.putString(section, key, value);
}

}  // namespace koraven::settings
