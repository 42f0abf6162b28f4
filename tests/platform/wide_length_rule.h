// A file length rule unlike one byte a byte, so a count that takes the wrong bytes shows.
#pragma once

#include "platform/file_length_rule.h"

namespace koraven::platform::test {

// A file where bytes above 0x7F take three bytes, a line break five, with a mark of three.
inline FileLengthRule wideRule(std::int64_t limit = FileLengthRule::NoLimit) {
  FileLengthRule rule;
  for (int b = 0x80; b < 256; ++b) rule.byteLength[static_cast<std::size_t>(b)] = 3;
  rule.lineBreakLength = 5;
  rule.fixedLength = 3;
  rule.limit = limit;
  return rule;
}

}  // namespace koraven::platform::test
