// The keystroke notation parsed into key strokes.
#include "platform/send_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text_box.h"

namespace koraven::platform {

// Compares the whole list of strokes a notation parses into, then the notations that must throw,
// then the text of the error. A stroke names its key by virtual key or by character, the other
// left 0, with the modifiers beside it; key() and chr() build the two kinds. PrintTo stands
// outside the unnamed namespace so that gtest finds it by argument-dependent lookup and can show a
// mismatch readably.
void PrintTo(const KeyStroke& k, std::ostream* os) {
  *os << "{mods " << k.modifiers << ", vk 0x" << std::hex << k.virtualKey << ", char 0x"
      << int(k.character) << std::dec << "}";
}

namespace {

constexpr int S = shiftmask::Shift, C = shiftmask::Ctrl, A = shiftmask::Alt;

KeyStroke key(int virtualKey, int modifiers = 0) { return {modifiers, virtualKey, 0}; }
// Unsigned, so bytes above 0x7F stay positive: 0xA1 is 161, not -95.
KeyStroke chr(unsigned char c, int modifiers = 0) { return {modifiers, 0, c}; }

TEST(KeyNotation, ParsesIntoStrokes) {
  struct Case {
    std::string notation;
    std::vector<KeyStroke> strokes;
  };
  // Function key n is vk::F1 + n - 1, so {F24} is vk::F1 + 23. A number after a space repeats the
  // key, and 0 gives no stroke. Nested modifiers add up: in ^(a%b) the b has Ctrl and Alt. In
  // {{}{}} the byte after each opening brace is taken as the key, even when it is a brace itself.
  const std::vector<Case> cases = {
      {"", {}},
      {"%{BACKSPACE}", {key(vk::Back, A)}},
      {"+{DEL}", {key(vk::Delete, S)}},
      {"{DELETE}", {key(vk::Delete)}},
      {"^{INSERT}", {key(vk::Insert, C)}},
      {"+{INSERT}", {key(vk::Insert, S)}},
      {"+({INSERT})", {key(vk::Insert, S)}},
      {"^(V)", {chr('V', C)}},
      {"+^(V)", {chr('V', S | C)}},
      {"^%({F3})", {key(vk::F1 + 2, C | A)}},
      {"%({F5})", {key(vk::F1 + 4, A)}},
      {"%({TAB})", {key(vk::Tab, A)}},
      {"a{+}b{(}c{)}", {chr('a'), chr('+'), chr('b'), chr('('), chr('c'), chr(')')}},
      {"{^}{%}{~}{[}{]}", {chr('^'), chr('%'), chr('~'), chr('['), chr(']')}},
      {"{{}{}}", {chr('{'), chr('}')}},
      {"{ENTER}~", {key(vk::Return), key(vk::Return)}},
      {"{BS}{BKSP}{ESC}{ESCAPE}", {key(vk::Back), key(vk::Back), key(vk::Escape), key(vk::Escape)}},
      {"{INS}{HOME}{END}{PGUP}{PGDN}", {key(vk::Insert), key(vk::Home), key(vk::End), key(vk::Prior), key(vk::Next)}},
      {"{LEFT}{RIGHT}{UP}{DOWN}", {key(vk::Left), key(vk::Right), key(vk::Up), key(vk::Down)}},
      {"{F1}{F10}{F24}{f2}", {key(vk::F1), key(vk::F10), key(vk::F1 + 23), key(vk::F1 + 1)}},
      {"{enter}", {key(vk::Return)}},
      // A modifier holds for the next key only, or for the whole group.
      {"+ab", {chr('a', S), chr('b')}},
      {"+(ab)c", {chr('a', S), chr('b', S), chr('c')}},
      {"^(a%b)", {chr('a', C), chr('b', C | A)}},
      {"+()a", {chr('a')}},
      {"{LEFT 3}", {key(vk::Left), key(vk::Left), key(vk::Left)}},
      {"+{RIGHT 2}", {key(vk::Right, S), key(vk::Right, S)}},
      {"{x 2}{+ 2}", {chr('x'), chr('x'), chr('+'), chr('+')}},
      {"{BS 0}", {}},
      {"{F}{\xA1}", {chr('F'), chr(0xA1)}},
      {"\xA1", {chr(0xA1)}},
      {"\xA1\xD4+\xE8", {chr(0xA1), chr(0xD4), chr(0xE8, S)}},
      {"a b\r\n", {chr('a'), chr(' '), chr('b'), chr('\r'), chr('\n')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("notation: " + c.notation);
    EXPECT_EQ(parseKeyNotation(c.notation), c.strokes);
  }
}

TEST(KeyNotation, RefusesBadStrings) {
  // Function keys run from 1 to 24, and a count must be plain digits within a limit that 99999
  // exceeds. A modifier needs a key or group after it: + alone fails, while the empty group in
  // +()a above is accepted.
  const std::vector<std::string> bad = {
      "{NOPE}", "{F0}", "{F25}", "{FX}", "{F+1}", "{ENTER", "{", "{}", "a}", "(a", "a)", "((a)",
      "{LEFT x}", "{LEFT -1}", "{LEFT 99999}", "{LEFT }", "+", "a^", "(+)", "%(a+)",
  };
  for (const auto& notation : bad) {
    SCOPED_TRACE("notation: " + notation);
    EXPECT_THROW(parseKeyNotation(notation), BadKeyNotation);
  }
}

TEST(KeyNotation, ErrorNamesTheString) {
  // Caught by hand because the text matters too; FAIL keeps a parse that throws nothing from
  // passing.
  try {
    parseKeyNotation("x{WHAT}");
    FAIL() << "no error";
  } catch (const BadKeyNotation& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("x{WHAT}"));
    EXPECT_THAT(e.what(), testing::HasSubstr("WHAT"));
  }
}

}  // namespace
}  // namespace koraven::platform
