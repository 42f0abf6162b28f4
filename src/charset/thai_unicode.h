// Thai one-byte text (TIS-620 and the Thai TrueType variant codes) to and from UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace koraven::charset {

// Standard UTF-8 Thai: a variant code becomes the Thai character it stands for, ASCII stays,
// a byte that stands for no character becomes U+FFFD.
std::string thaiBytesToUtf8(std::string_view bytes);

// The same from in (n bytes) into out, which has room for 3 * n + 2 bytes; returns the bytes
// written. Each byte is converted on its own, so a text in blocks needs nothing carried.
std::size_t thaiBytesToUtf8(const char* in, std::size_t n, char* out);

// TIS-620 from UTF-8: the positional-form code points U+F700-U+F71A become their base
// character; anything else without a TIS-620 code, and each invalid UTF-8 sequence, becomes
// "?" and is counted in *unmapped (when given).
std::string utf8ToThaiBytes(std::string_view utf8, std::size_t* unmapped = nullptr);

// utf8ToThaiBytes on a text that comes in blocks: a sequence cut at a block edge waits for
// the rest of it.
class Utf8ToThaiStream {
 public:
  // Decodes the next block into out, which has room for block.size() + 3 bytes; returns the
  // bytes written. With last, a sequence left unfinished at the end is one "?".
  std::size_t convert(std::string_view block, bool last, char* out);
  // The characters written as "?" so far.
  std::size_t unmapped() const { return unmapped_; }

 private:
  std::array<unsigned char, 3> carried_{};  // the start of a sequence cut at the last edge
  std::size_t carriedLength_ = 0;
  std::size_t unmapped_ = 0;
};

}  // namespace koraven::charset
