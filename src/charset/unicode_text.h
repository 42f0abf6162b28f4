// Byte text as the Unicode text other programs exchange (UTF-16), and their text back to bytes.
#pragma once

#include <string>
#include <string_view>

namespace koraven::charset {

// The standard rendering: TIS-620 and the Thai TrueType variant codes as Thai characters,
// CR LF as u'\n', every other byte as its own character (charOfByte).
std::u16string bytesToUnicode(std::string_view bytes);

// Text from other programs back to bytes: Thai to TIS-620, positional forms to variant
// codes, every line-end convention to CR LF, a no-break space to a space, the characters
// bytesToUnicode produces back to their bytes, anything else (one code point each) to "?".
std::string unicodeToBytes(std::u16string_view text);

}  // namespace koraven::charset
