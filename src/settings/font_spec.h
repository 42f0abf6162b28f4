// Font specs ("Arial Bold Italic") and FontSpec records, to and from control fonts.
#pragma once

#include <string>
#include <string_view>

#include "platform/control_font.h"
#include "settings/settings.h"

namespace koraven::settings {

inline constexpr size_t kFontNameLength = 40;

// "BOLD" and then "ITALIC" anywhere in spec (any case) set bold and italic and are cut out at
// their first occurrence; their absence clears them. The rest, trimmed, is the face. Size
// and underline are not touched.
void applyFontSpec(std::string_view spec, platform::ControlFont& font);

// The face, then " Bold" and " Italic" as they apply.
std::string fontSpecString(const platform::ControlFont& font);
std::string fontSpecString(const FontSpec& spec);

// The record of a control's font: the face trimmed and cut to 40 bytes (never inside a UTF-8
// character), the size rounded to whole points.
FontSpec getFontSpec(const platform::ControlFont& font);
// The reverse: the control's font from the record, trailing blanks of the name removed.
void applyFontRecord(const FontSpec& spec, platform::ControlFont& font);

}  // namespace koraven::settings
