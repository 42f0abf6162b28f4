// How long a text is as the file it is saved in.
#include "platform/file_length_rule.h"

namespace koraven::platform {

std::int64_t textLengthByRule(const FileLengthRule& rule, std::string_view bytes) {
  std::int64_t length = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      length += rule.lineBreakLength;
      ++i;
    } else {
      length += rule.byteLength[static_cast<unsigned char>(bytes[i])];
    }
  }
  return length;
}

}  // namespace koraven::platform
