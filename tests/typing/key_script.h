// Key scripts for the input tests: "d b +LEFT #A1 ^%T" typed into a box key by key, and the
// typing cases both the in-memory box and the real box run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text_box.h"

namespace koraven::typing::testing {

// One keystroke: virtual key, shift mask and the character code of its key-press (0: none).
struct Keystroke {
  int virtualKey = 0;
  int shiftMask = 0;
  int charCode = 0;
};

// Tokens are separated by spaces. A single character is that key typed (Shift added for
// capitals and shifted symbols); SPACE is the space bar; #XX is a character arriving as byte
// 0xXX (a Thai layout); a name (LEFT RIGHT UP DOWN HOME END PGUP PGDN DEL BS ENTER F10) is
// that key. A prefix of + ^ % adds Shift, Ctrl, Alt; Ctrl or Alt with a character key gives
// no key-press.
inline void forEachKeystroke(std::string_view script, const std::function<void(Keystroke)>& f) {
  namespace vk = platform::vk;
  namespace sm = platform::shiftmask;
  std::istringstream in{std::string(script)};
  std::string token;
  while (in >> token) {
    int mask = 0;
    std::size_t i = 0;
    while (token.size() - i > 1 && (token[i] == '+' || token[i] == '^' || token[i] == '%')) {
      mask |= token[i] == '+' ? sm::Shift : token[i] == '^' ? sm::Ctrl : sm::Alt;
      ++i;
    }
    const std::string name = token.substr(i);
    Keystroke k;
    if (name.size() == 1 || name == "SPACE" || name[0] == '#') {
      const int c = name == "SPACE" ? ' '
                    : name[0] == '#' && name.size() == 3 ? std::stoi(name.substr(1), nullptr, 16)
                                                         : static_cast<unsigned char>(name[0]);
      constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
      if ((c >= 'A' && c <= 'Z') || (c < 0x80 && kShifted.find(static_cast<char>(c)) !=
                                                      std::string_view::npos && name.size() == 1)) {
        mask |= sm::Shift;
      }
      k.virtualKey = (c >= 'a' && c <= 'z') ? c - 0x20
                     : ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') ? c
                                                                                        : 0xBA;
      k.charCode = (mask & (sm::Ctrl | sm::Alt)) ? 0 : c;
    } else {
      struct Named {
        std::string_view name;
        int key;
        int charCode;
      };
      static constexpr Named kNames[] = {
          {"LEFT", vk::Left, 0},   {"RIGHT", vk::Right, 0}, {"UP", vk::Up, 0},
          {"DOWN", vk::Down, 0},   {"HOME", vk::Home, 0},   {"END", vk::End, 0},
          {"PGUP", vk::Prior, 0},  {"PGDN", vk::Next, 0},   {"DEL", vk::Delete, 0},
          {"BS", vk::Back, 0},     {"ENTER", vk::Return, '\r'}, {"F10", vk::F10, 0},
      };
      bool found = false;
      for (const Named& n : kNames) {
        if (n.name == name) {
          k.virtualKey = n.key;
          k.charCode = n.charCode;
          found = true;
        }
      }
      if (!found) throw std::invalid_argument("unknown key " + token);
    }
    k.shiftMask = mask;
    f(k);
  }
}

// The bytes as hex pairs, for readable failure messages.
inline std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// "A1 D4" -> the bytes.
inline std::string bytes(std::string_view hexPairs) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hexPairs.size(); i += 3) {
    out += static_cast<char>(std::stoi(std::string(hexPairs.substr(i, 2)), nullptr, 16));
  }
  return out;
}

enum Option : int {
  Tis = 1,         // UseThaiTrueType off
  FarEast = 2,     // a Far-East edit font
  Latin = 4,       // Thai input off at the start
  SingleLine = 8,  // a single-line box, which places the engine's character itself
  EndsLatin = 16,  // Thai input is off at the end
};

// Text, caret, selection and beeps after typing, as the user sees them.
struct TypingCase {
  const char* what;
  int keyboard;
  int options;           // Option bits
  const char* initial;   // hex
  int anchor, caret;
  const char* keys;      // a key script
  const char* expected;  // hex
  int selStart, selLength, beeps;
};

// Checks a rig (in-memory or real box) after typing a case's keys: bytes, selection, beeps,
// the mode at the end, and that the typing path never read the whole text.
template <class Rig>
void expectTyped(Rig& rig, const TypingCase& c) {
  EXPECT_EQ(hex(rig.box.bytes()), hex(bytes(c.expected)));
  EXPECT_EQ(rig.box.selStart(), c.selStart);
  EXPECT_EQ(rig.box.selLength(), c.selLength);
  EXPECT_EQ(rig.system.beeps, c.beeps);
  EXPECT_EQ(rig.engine.thaiMode(), (c.options & EndsLatin) == 0);
  EXPECT_EQ(rig.box.wholeTextReads, 0) << "the typing path read the whole text";
}

}  // namespace koraven::typing::testing
