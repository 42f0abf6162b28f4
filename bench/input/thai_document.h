// A document of ordinary 60-byte Thai and Latin lines with CR LF ends, for the benchmarks.
#pragma once

#include <string>

namespace koraven::input::bench {

// About size bytes of whole lines: Thai words with vowels and tone marks, some Latin words.
inline std::string thaiDocument(std::size_t size) {
  // 58 bytes of text (TIS-620 in the Thai TrueType set) and CR LF.
  const std::string line =
      "\xA1\xD4\x8B\xB9\xE9\xD3 Koraven \xBB\x81\x9B\xB9 \xC0\xD2\xC9\xD2\xE4\xB7\xC2 "
      "text \xA1\xD2\xC3\xBE\xD4\xC1\xBE\xEC \xCA\xC7\xD1\xCA\xB4\xD5 editor 12\r\n";
  std::string text;
  while (text.size() + line.size() <= size) text += line;
  return text;
}

}  // namespace koraven::input::bench
