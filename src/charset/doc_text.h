// Clean-up of the raw bytes of a CU-Writer document into plain edit text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace koraven::charset {

// Keeps CR LF line ends, TAB, ASCII and TIS-620 Thai; drops soft line ends (0x8D LF), stray
// CRs and LFs, control codes and a 0x1A that is not the last byte; other codes become spaces.
void convertDocText(std::string& text);

// convertDocText on a text that comes in blocks. A byte's fate depends on the byte before it
// (LF) and on the one after it (CR, 0x1A), so the last byte of each block waits for the next.
class DocTextStream {
 public:
  // Cleans the next block into out, which has room for block.size() + 1 bytes; returns how many
  // bytes it wrote. With last, nothing is held back. Only the first block of a stream may be
  // cleaned in place (out == block.data()).
  std::size_t convert(std::string_view block, bool last, char* out);

 private:
  unsigned char previous_ = 0;  // the byte examined last, kept or not
  bool holding_ = false;
  unsigned char held_ = 0;
};

}  // namespace koraven::charset
