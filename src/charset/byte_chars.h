// One distinct Unicode character for every byte: how a byte is shown and offered as text.
#pragma once

namespace koraven::charset {

// TAB and ASCII as themselves, TIS-620 as Thai (U+0E01-U+0E5B), the Thai TrueType variant
// codes as the positional forms Thai fonts carry (U+F700-U+F71A), the C0 controls and DEL as
// their Control Pictures (U+2400-U+241F, U+2421), and the fourteen bytes no set defines as
// negative circled numbers (❶-❿, ⓫-⓮, in byte order). Every one has a glyph in an installed
// font; none is a character a text widget breaks lines at or replaces.
char16_t charOfByte(unsigned char b);

// The byte whose character c is, or -1 when c is none of them.
int byteOfChar(char16_t c);

}  // namespace koraven::charset
