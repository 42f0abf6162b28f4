// The keystroke notation: "+" Shift, "^" Ctrl, "%" Alt, "( )" groups, "{NAME}" keys.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace koraven::platform {

// One key typed with the modifiers (shiftmask bits) held. Either a named key (virtualKey,
// a Windows virtual-key code) or one text byte (virtualKey 0), typed as the character it is
// in the editor's text.
struct KeyStroke {
  int modifiers = 0;
  int virtualKey = 0;
  unsigned char character = 0;
  bool operator==(const KeyStroke&) const = default;
};

struct BadKeyNotation : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Parses a keystroke string. "~" is Enter; "{X}" sends one of + ^ % ~ ( ) { } [ ] literally;
// "{NAME n}" repeats a key n times. Throws BadKeyNotation on an unknown name or unbalanced
// braces and parentheses.
std::vector<KeyStroke> parseKeyNotation(std::string_view notation);

// Delivers keystrokes to the active window as if typed, without waiting for them.
class KeySender {
 public:
  virtual ~KeySender() = default;
  virtual void sendKeys(std::string_view notation) = 0;
  // Sends the keystroke strings in order, asking keepGoing before each one and stopping at the
  // first false. A sender that sees many keys at once can prepare them together (one keyboard
  // map change for a long run of characters) while the caller still decides between any two.
  virtual void sendKeysWhile(const std::vector<std::string>& notations, const std::function<bool()>& keepGoing) {
    for (const std::string& notation : notations) {
      if (!keepGoing()) return;
      sendKeys(notation);
    }
  }
};

}  // namespace koraven::platform
