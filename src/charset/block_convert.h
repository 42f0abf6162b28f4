// The whole-text conversions on a text that comes in blocks, as the converter streams files.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace koraven::charset {

// One conversion of one text. Whatever a rule needs from beyond a block edge (the bytes before
// it, a byte after it, the rest of a cut UTF-8 sequence) is carried to the next block, so the
// output is the same as the whole-text conversion's, however the text is cut.
class BlockConverter {
 public:
  virtual ~BlockConverter() = default;
  // Converts the next block into out, which has room for maxOutput(block.size()) bytes, and
  // returns the bytes written. The final block (it may be empty) comes with last.
  virtual std::size_t convert(std::string_view block, bool last, char* out) = 0;
  virtual std::size_t maxOutput(std::size_t blockSize) const = 0;
  // The characters written as "?" for want of a place in the target set, where the mode
  // counts them; -1 where it does not.
  virtual long long unmapped() const { return -1; }
};

// The converter of a mode named as the command line names them (doc-to-text, tis-to-tt,
// tt-to-tis, to-lumaset, from-lumaset, to-utf8, from-utf8); null for any other name.
std::unique_ptr<BlockConverter> makeBlockConverter(std::string_view mode);

}  // namespace koraven::charset
