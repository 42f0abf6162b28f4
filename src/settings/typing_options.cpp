// The keys of KORAVEN.INI that typing Thai depends on: the keyboard type and the toggle key.
#include "settings/typing_options.h"

#include <string>

#include "settings/ini_access.h"

namespace koraven::settings {

TypingOptions readTypingOptions(platform::ProfileStore& profile) {
  TypingOptions options;
  const std::string type = getIniString(profile, kGeneralOptions, "KeyboardType");
  bool known = false;
  for (std::size_t i = 0; i < kKeyboardTypeNames.size(); ++i) {
    if (type == kKeyboardTypeNames[i]) {
      options.keyboardType = static_cast<int16_t>(i);
      known = true;
    }
  }
  const ToggleKeyReading toggle = readToggleKey(getIniString(profile, kGeneralOptions, "LanguageToggleKey"));
  options.toggle = toggle.key;
  options.bad = !known || toggle.bad;
  return options;
}

}  // namespace koraven::settings
