// The fixed, reversible mapping between text-box bytes and the characters the widget shows.
#pragma once

#include <string>
#include <string_view>

#include "charset/byte_chars.h"

namespace koraven::platform {

// The character a byte is shown as when it stands on its own (CR and LF included, as the
// visible symbols a lone CR or LF gets): the byte's own character in charset.
inline char16_t displayCharOfByte(unsigned char b) { return charset::charOfByte(b); }

// The byte a widget character stands for, or -1 when it stands for none.
inline int byteOfDisplayChar(char16_t c) { return charset::byteOfChar(c); }

// The widget text of a byte string. With lineBreaks, each CR LF becomes u'\n' (one line
// break); without, CR and LF are shown as symbols like any other control byte.
std::u16string bytesToDisplay(std::string_view bytes, bool lineBreaks = true);

// The bytes of a widget text: u'\n' and U+2029 become CR LF, a character standing for no
// byte becomes "?".
std::string displayToBytes(std::u16string_view text);

}  // namespace koraven::platform
