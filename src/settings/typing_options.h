// The keys of KORAVEN.INI that typing Thai depends on: the keyboard type and the toggle key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/profile_store.h"
#include "settings/key_names.h"

namespace koraven::settings {

// Index = keyboard type: 0 DOS/V 101, 1 DOS/V 106, 2 NEC PC-9801. Case matters.
inline constexpr std::array<std::string_view, 3> kKeyboardTypeNames = {"101", "106", "NEC"};

struct TypingOptions {
  int16_t keyboardType = 0;
  ToggleKey toggle;
  // A value was missing or not understood and became its default.
  bool bad = false;
  bool operator==(const TypingOptions&) const = default;
};

// Reads both keys; nothing is written, so a reader beside the editor never changes its file.
TypingOptions readTypingOptions(platform::ProfileStore& profile);

}  // namespace koraven::settings
