// TIS-620 and the Thai TrueType set (TIS-620 plus positional variant codes), both ways.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace koraven::charset {

// Replaces a variant code by its TIS-620 character; true when it did.
bool toTisChar(unsigned char& c);

// Chooses the positional form of current after previous (and beforePrevious), or corrects
// previous. Returns 0 (nothing changed), 1 (current replaced) or -1 (previous replaced).
int toThaiTrueTypeChar(unsigned char& current, unsigned char& previous,
                       unsigned char& beforePrevious);

// Whole-text conversions; the length never changes.
void convertToTis(std::string& text);
void convertToThaiTrueType(std::string& text);

// convertToTis from in to out (n bytes each; they may be the same buffer).
void convertToTis(const char* in, std::size_t n, char* out);

// convertToThaiTrueType on a text that comes in blocks. A byte's form depends on the two
// bytes before it and the one after it, so the last byte of each block waits for the next.
class ThaiTrueTypeStream {
 public:
  // Converts the next block into out, which has room for block.size() + 1 bytes; returns how
  // many bytes it wrote. With last, nothing is held back. Only the first block of a stream may
  // be converted in place (out == block.data()).
  std::size_t convert(std::string_view block, bool last, char* out);

 private:
  unsigned char before_[2] = {' ', ' '};  // the original bytes before the first one not written
  bool holding_ = false;
  unsigned char held_ = 0;
};

}  // namespace koraven::charset
