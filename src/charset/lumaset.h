// The Lumaset code (a keyboard-mapped Thai font) and its two clipboard translation tables.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace koraven::charset {

// Results for the source codes 0x20-0xFF in order; codes below 0x20 are never translated.
using LumasetTable = std::array<unsigned char, 224>;

// TIS-620 or the Thai TrueType set to the Lumaset code.
extern const LumasetTable& keymapCopyTable;
// The Lumaset code to the Thai TrueType set.
extern const LumasetTable& keymapPasteTable;

// Each byte from 0x20 up replaced by its table entry; the length stays the same.
std::string translateLumaset(std::string_view text, const LumasetTable& table);
// The same from in to out (n bytes each; they may be the same buffer).
void translateLumaset(const char* in, std::size_t n, char* out, const LumasetTable& table);

}  // namespace koraven::charset
