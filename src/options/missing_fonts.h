// Telling the user which fonts are missing, without which Thai letters or the Japanese menus
// and messages show as boxes, and which package brings each.
#pragma once

#include <string>
#include <vector>

#include "platform/font_catalog.h"
#include "platform/message_boxes.h"
#include "platform/profile_store.h"

namespace koraven::options {

// The KORAVEN.INI key that remembers what was missing when the user was last told.
inline constexpr std::string_view MissingFontsKey = "MissingFonts";

// The message for these missing scripts: Japanese, and English too when Japanese is among them
// (the Japanese lines would be boxes themselves). Empty when nothing is missing.
std::string missingFontsText(const std::vector<platform::Script>& missing);

// Shows the message once for each lack: not when the same fonts were already missing when it was
// last shown, again when a font that was there goes missing. Remembers the missing ones in
// KORAVEN.INI ([GeneralOptions] MissingFonts) whenever they change; a failed write only means
// the message may come once more.
void tellMissingFonts(platform::FontCatalog& fonts, platform::ProfileStore& profile, platform::MessageBoxes& messages);

}  // namespace koraven::options
