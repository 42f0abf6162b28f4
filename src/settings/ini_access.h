// Reading and writing one KORAVEN.INI key the way the settings store needs it.
#pragma once

#include <string>
#include <string_view>

#include "platform/profile_store.h"

namespace koraven::settings {

inline constexpr std::string_view kGeneralOptions = "GeneralOptions";
inline constexpr std::string_view kTextTransfer = "TextTransfer";
inline constexpr std::string_view kPageLayout = "PageLayout";
inline constexpr int kIniBufferSize = 255;

// The key's value through a 255-byte buffer, cut at the first NUL and trimmed; "" when the
// key is missing or empty.
std::string getIniString(platform::ProfileStore& profile, std::string_view section,
                         std::string_view key);
// Writes one key; the store's result, 0 meaning failure.
int putIniString(platform::ProfileStore& profile, std::string_view section, std::string_view key,
                 std::string_view value);

}  // namespace koraven::settings
