// Thai one-byte text (TIS-620 and the Thai TrueType variant codes) to and from UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace koraven::charset {

// Standard UTF-8 Thai: a variant code becomes the Thai character it stands for, ASCII stays,
// a byte that stands for no character becomes U+FFFD.
std::string thaiBytesToUtf8(std::string_view bytes);

// TIS-620 from UTF-8: the positional-form code points U+F700-U+F71A become their base
// character; anything else without a TIS-620 code, and each invalid UTF-8 sequence, becomes
// "?" and is counted in *unmapped (when given).
std::string utf8ToThaiBytes(std::string_view utf8, std::size_t* unmapped = nullptr);

}  // namespace koraven::charset
