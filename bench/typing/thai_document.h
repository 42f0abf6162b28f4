// The benchmarks' document (ordinary 60-byte Thai and Latin lines), their typing and the
// engine that does it.
#pragma once

#include <string>
#include <vector>

#include "platform/fake/fake_services.h"
#include "platform/text_box.h"
#include "typing/input_engine.h"

namespace koraven::typing::bench {

// One line: 58 bytes of text (Thai in the Thai TrueType set, some Latin words) and CR LF.
inline const std::string& documentLine() {
  static const std::string line =
      "\xA1\xD4\x8B\xB9\xE9\xD3 Koraven \xBB\x81\x9B\xB9 \xC0\xD2\xC9\xD2\xE4\xB7\xC2 "
      "text \xA1\xD2\xC3\xBE\xD4\xC1\xBE\xEC \xCA\xC7\xD1\xCA\xB4\xD5 editor 12\r\n";
  return line;
}
inline constexpr int kAfterLatinWord = 14;  // in a line, right after "Koraven"

// Whole lines up to size bytes.
inline std::string thaiDocument(std::size_t size) {
  std::string text;
  while (text.size() + documentLine().size() <= size) text += documentLine();
  return text;
}

// Where the benchmarks type: after a Latin word in the middle line, or at the very end.
inline int typingPosition(const std::string& text, bool middle) {
  const int lines = static_cast<int>(text.size() / documentLine().size());
  return middle ? (lines / 2) * static_cast<int>(documentLine().size()) + kAfterLatinWord
                : static_cast<int>(text.size());
}

struct Key {
  int virtualKey, shiftMask, charCode;
};

// Thai words with vowels, tone marks and SARA AM (Thai mode, 101 keyboard), moves over the
// cells and back, a selection grown and shrunk, then Backspace over all of it: the text
// ends as it began, so every round works on the same document.
inline const std::vector<Key>& typingRound() {
  namespace vk = platform::vk;
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    for (const char c : std::string("dbjxbjdjesy")) k.push_back({c - 0x20, 0, c});
    for (int i = 0; i < 3; ++i) k.push_back({vk::Left, 0, 0});
    for (int i = 0; i < 3; ++i) k.push_back({vk::Right, 0, 0});
    for (int i = 0; i < 2; ++i) k.push_back({vk::Left, platform::shiftmask::Shift, 0});
    for (int i = 0; i < 2; ++i) k.push_back({vk::Right, platform::shiftmask::Shift, 0});
    for (int i = 0; i < 11; ++i) k.push_back({vk::Back, 0, 0});
    return k;
  }();
  return keys;
}

// An input engine as the editor starts it: 101 keyboard, Thai TrueType set, Thai input on.
struct ThaiEngine {
  ThaiEngine() {
    table.build(0);
    engine.toggleThaiMode();
  }

  settings::Settings settings;
  ThaiKeyTable table;
  bool farEastFont = false;
  platform::fake::FakeSystemServices system;
  InputEngine engine{{.settings = settings, .keyTable = table, .farEastFont = farEastFont, .system = system}};
};

}  // namespace koraven::typing::bench
