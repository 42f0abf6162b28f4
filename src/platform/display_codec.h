// The fixed, reversible mapping between text-box bytes and the characters the widget shows.
#pragma once

#include <string>
#include <string_view>

namespace koraven::platform {

// The character a byte is shown as when it stands on its own (CR and LF included, as the
// visible symbols a lone CR or LF gets). Distinct for every byte; never a character the
// widget treats as a line break or replaces.
char16_t displayCharOfByte(unsigned char b);

// The byte a widget character stands for, or -1 when it stands for none.
int byteOfDisplayChar(char16_t c);

// The widget text of a byte string. With lineBreaks, each CR LF becomes u'\n' (one line
// break); without, CR and LF are shown as symbols like any other control byte.
std::u16string bytesToDisplay(std::string_view bytes, bool lineBreaks = true);

// The bytes of a widget text: u'\n' and U+2029 become CR LF, a character standing for no
// byte becomes "?".
std::string displayToBytes(std::u16string_view text);

// The standard Unicode rendering offered to other programs: TIS-620 and the Thai TrueType
// variant codes as Thai characters, CR LF as u'\n', every other byte as it is shown.
std::u16string bytesToUnicode(std::string_view bytes);

// Unicode from other programs back to bytes: Thai to TIS-620, positional forms to variant
// codes, every line-end convention to CR LF, a no-break space to a space, the characters
// bytesToUnicode produces back to their bytes, anything else (one code point each) to "?".
std::string unicodeToBytes(std::u16string_view text);

}  // namespace koraven::platform
