// How long a text is as the file it is saved in, counted the way the edit box holds it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace koraven::platform {

// Each byte of the text counts the file bytes it becomes, a CR LF pair (one line break in the
// box) counts its own, and the file may have bytes besides the text (a byte-order mark). The
// box lets no typing, pasting or dropping make the file longer than limit.
struct FileLengthRule {
  static constexpr std::int64_t NoLimit = std::numeric_limits<std::int64_t>::max();

  FileLengthRule() { byteLength.fill(1); }

  std::array<std::uint8_t, 256> byteLength;
  std::uint8_t lineBreakLength = 2;
  std::int64_t fixedLength = 0;
  std::int64_t limit = NoLimit;
};

// The file bytes that bytes become by rule, CR LF pairs as line breaks, the fixed part left out.
std::int64_t textLengthByRule(const FileLengthRule& rule, std::string_view bytes);

// Whether a change from a file of before bytes to one of after bytes is one the rule lets the
// user make: within the limit, or no longer than it was (a file already too long may shrink).
inline bool changeFits(const FileLengthRule& rule, std::int64_t before, std::int64_t after) {
  return after <= rule.limit || after <= before;
}

}  // namespace koraven::platform
