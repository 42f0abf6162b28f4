// The keystroke notation: "+" Shift, "^" Ctrl, "%" Alt, "( )" groups, "{NAME}" keys.
#pragma once

#include <cstddef>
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

// How far a run of keystroke strings got, and why it ended there.
struct KeysSent {
  enum class End {
    All,            // every string went out
    Stopped,        // the caller's keepGoing said no
    KeyboardMoved,  // the keyboard went to another window than the one the typing began in
    NoKey,          // the next string has a character that no key types (a control byte)
    NoFreeKey,      // the next string has a character the keyboard lacks, and no spare key was free for it
    NoKeyboard,     // nothing can be typed into other programs here (no X display)
  };
  std::size_t strings = 0;  // how many strings went out whole, from the first
  End end = End::All;
  bool operator==(const KeysSent&) const = default;
};

// Delivers keystrokes to the active window as if typed, without waiting for them.
class KeySender {
 public:
  virtual ~KeySender() = default;
  virtual void sendKeys(std::string_view notation) = 0;
  // Sends the keystroke strings in order, asking keepGoing before each one and stopping at the
  // first false; says how many went out. A sender that sees many keys at once can prepare them
  // together (one keyboard map change for a long run of characters) while the caller still
  // decides between any two.
  virtual KeysSent sendKeysWhile(const std::vector<std::string>& notations, const std::function<bool()>& keepGoing) {
    for (std::size_t i = 0; i < notations.size(); ++i) {
      if (!keepGoing()) return {i, KeysSent::End::Stopped};
      sendKeys(notations[i]);
    }
    return {notations.size(), KeysSent::End::All};
  }
};

}  // namespace koraven::platform
