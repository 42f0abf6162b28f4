// The system input method's logic on the editor's own typing cases, and what it knows of the
// text before the caret.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/thai_unicode.h"
#include "ime/thai_composer.h"
#include "platform/text_box.h"
#include "typing/typing_cases.h"

namespace koraven::ime {
namespace {

using typing::testing::bytes;
using typing::testing::forEachKeystroke;
using typing::testing::Keystroke;
using typing::testing::TypingCase;
using enum typing::testing::Option;
namespace vk = platform::vk;

constexpr unsigned kF1 = 0xFFBE, kBackSpace = 0xFF08, kReturn = 0xFF0D, kLeft = 0xFF51;

// The X key event a user's keyboard makes for a key script's keystroke: a key character as its
// own keysym, a #XX byte as a Thai layout's keysym.
unsigned keysymOf(const Keystroke& k) {
  if (k.charCode >= 0xA1) return 0x0D00 + static_cast<unsigned>(k.charCode);
  if (k.charCode != 0) return static_cast<unsigned>(k.charCode);
  if (k.virtualKey == vk::Back) return kBackSpace;
  if (k.virtualKey >= vk::F1 && k.virtualKey < vk::F1 + 24) return kF1 + (k.virtualKey - vk::F1);
  return 0;
}

unsigned stateOf(int shiftMask) {
  return ((shiftMask & platform::shiftmask::Shift) ? keystate::Shift : 0) |
         ((shiftMask & platform::shiftmask::Ctrl) ? keystate::Control : 0) |
         ((shiftMask & platform::shiftmask::Alt) ? keystate::Alt : 0);
}

// A client program's text box that offers no surrounding text: what it holds after the engine's
// commits and the keys the engine passes on, and the refusals (each one a bell).
struct Client {
  std::string text;  // UTF-8
  int refusals = 0;

  void press(ThaiComposer& composer, unsigned keysym, unsigned state,
             std::optional<unsigned char> before = std::nullopt) {
    const KeyAnswer answer = composer.key(imeKeyOf(keysym, state), before);
    if (answer.verdict == KeyAnswer::Verdict::Commit) text += answer.text;
    if (answer.verdict == KeyAnswer::Verdict::Refuse) ++refusals;
    if (answer.verdict == KeyAnswer::Verdict::PassOn) passedOn(keysym, state);
    composer.key(imeKeyOf(keysym, state | keystate::Release), std::nullopt);
  }
  void type(ThaiComposer& composer, std::string_view script) {
    forEachKeystroke(script, [&](Keystroke k) { press(composer, keysymOf(k), stateOf(k.shiftMask)); });
  }

 private:
  // What the client does with a key it gets: its layout's character, or Backspace.
  void passedOn(unsigned keysym, unsigned state) {
    if (state & (keystate::Control | keystate::Alt)) return;
    if (keysym == kBackSpace) {
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
      if (!text.empty()) text.pop_back();
    } else if (keysym >= 0x20 && keysym <= 0x7E) {
      text += static_cast<char>(keysym);
    } else if (keysym >= 0x0DA1 && keysym <= 0x0DFB) {
      const char byte = static_cast<char>(keysym - 0x0D00);
      text += charset::thaiBytesToUtf8(std::string_view(&byte, 1));
    }
  }
};

ThaiComposer composerFor(int keyboardType) {
  ThaiComposer composer;
  settings::TypingOptions options;
  options.keyboardType = static_cast<int16_t>(keyboardType);
  composer.setOptions(options);
  return composer;
}

// The editor's cases give the same characters, in standard Unicode (never a positional form),
// and a bell for every beep.
TEST(ThaiComposer, TypesTheEditorsCasesAsStandardUnicode) {
  int run = 0;
  for (const TypingCase& c : typing::testing::kEditorTypingCases) {
    if (!typing::testing::needsNoEditorText(c)) continue;
    SCOPED_TRACE(c.what);
    ++run;
    ThaiComposer composer = composerFor(c.keyboard);
    if (c.options & Latin) composer.setThaiMode(false);
    Client client;
    client.type(composer, c.keys);
    EXPECT_EQ(client.text, charset::thaiBytesToUtf8(bytes(c.expected)));
    EXPECT_EQ(client.refusals, c.beeps);
    EXPECT_EQ(composer.thaiMode(), (c.options & EndsLatin) == 0);
  }
  EXPECT_GT(run, 20) << "the editor's cases no longer reach the input method";
}

// Before anything is typed the client's report of its text decides; once the engine typed
// something, that is what lies before the caret, whatever report is still on its way.
TEST(ThaiComposer, TheTextBeforeTheCaret) {
  struct Row {
    const char* what;
    const char* typedFirst;  // key script typed before, with no report from the client
    bool moveCaret;          // a key that moves the caret comes after it
    std::optional<unsigned char> clientBefore;
    bool refused;            // SARA I typed now
  };
  const Row rows[] = {
      {"nothing known: as at the start of a text", "", false, std::nullopt, false},
      {"the client reports a consonant", "", false, 0xA1, false},
      {"the client reports a Latin letter", "", false, 'a', true},
      {"the client reports a line break", "", false, 0x0A, true},
      {"the client reports a space", "", false, 0x20, false},
      {"what the engine typed outweighs an older report", "d", false, 'a', false},
      {"what the engine typed refuses", "d b", false, 0xA1, true},
      {"a moved caret forgets what was typed", "d b", true, 0xA1, false},
      {"Backspace steps back over what was typed", "d b BS", false, 'a', false},
      {"Backspace past what was typed asks the client", "d BS", false, 'a', true},
      {"Latin text typed in Latin mode counts", "F10 a F10", false, std::nullopt, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ThaiComposer composer = composerFor(0);
    Client client;
    client.type(composer, r.typedFirst);
    if (r.moveCaret) client.press(composer, kLeft, 0);
    client.refusals = 0;
    client.press(composer, 'b', 0, r.clientBefore);
    EXPECT_EQ(client.refusals, r.refused ? 1 : 0);
  }
}

// The client's reports come late, and a click moves the caret without a key: a report that what
// was typed since explains is old news, one it does not explain tells that the caret moved.
TEST(ThaiComposer, ClientReportsTellACaretMovedWithoutAKey) {
  struct Row {
    const char* what;
    const char* typedFirst;
    std::vector<std::string> reports;  // the client's text before its caret, in order
    std::optional<unsigned char> clientBefore;
    const char* typedLast;
    bool refused;
  };
  const Row rows[] = {
      {"late reports keep what was typed", "d b", {"", "ก"}, 'a', "b", true},
      {"a report of other text before the run", "d", {"abc"}, 'c', "b", false},
      {"a report showing the run after other text", "d b", {"xyzก", "xyzกิ"}, 'a', "b", true},
      {"a report going back into the run: a click", "d b", {"กิ", "ก"}, 0xA1, "b", false},
      {"a report going back before the run: a click", "F10 a a a F10", {"aaa", ""}, std::nullopt, "b", false},
      {"a report elsewhere that ends as the run did", "d b", {"xyzก", "xyก"}, 0xA1, "b", false},
      {"Backspace's own states are no news", "d j e BS", {"ก", "ก่", "ก่ำ", "ก่"}, 0xA1, "j", true},
      {"a report before Backspace is no news", "d j e BS", {"ก่ำ"}, 0xD3, "j", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ThaiComposer composer = composerFor(0);
    Client client;
    client.type(composer, r.typedFirst);
    for (const std::string& report : r.reports) composer.clientReported(report);
    client.refusals = 0;
    forEachKeystroke(r.typedLast, [&](Keystroke k) {
      client.press(composer, keysymOf(k), stateOf(k.shiftMask), r.clientBefore);
    });
    EXPECT_EQ(client.refusals, r.refused ? 1 : 0);
  }
}

TEST(ThaiComposer, KeysThatMayMoveTheCaretOrChangeTheTextForgetWhatWasTyped) {
  struct Row {
    const char* what;
    unsigned keysym, state;
    bool forgets;
  };
  const Row rows[] = {
      {"Left", kLeft, 0, true},
      {"Return", kReturn, 0, true},
      {"Ctrl+V pastes", 'v', keystate::Control, true},
      {"Super+D, a desktop shortcut", 'd', keystate::Mod4 | keystate::Super, true},
      {"Shift alone", 0xFFE1, keystate::Shift, false},
      {"Caps Lock", 0xFFE5, 0, false},
      {"the toggle key", kF1 + 9, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ThaiComposer composer = composerFor(0);
    Client client;
    client.type(composer, "d b");  // กิ: a second SARA I is refused while it is known
    const KeyAnswer passed = composer.key(imeKeyOf(r.keysym, r.state), std::nullopt);
    if (r.keysym == kF1 + 9) {
      EXPECT_EQ(passed.verdict, KeyAnswer::Verdict::Swallow);
      composer.key(imeKeyOf(r.keysym, keystate::Release), std::nullopt);
      client.type(composer, "F10");
    } else {
      EXPECT_EQ(passed.verdict, KeyAnswer::Verdict::PassOn);
    }
    client.press(composer, 'b', 0);
    EXPECT_EQ(client.refusals, r.forgets ? 0 : 1);
  }
}

TEST(ThaiComposer, TheToggleKeyAndItsReleaseNeverReachTheClient) {
  ThaiComposer composer = composerFor(0);
  settings::TypingOptions options;
  options.toggle = {static_cast<int16_t>('T'), 2 | 4};  // CTRL+ALT+T
  composer.setOptions(options);
  EXPECT_EQ(composer.key(imeKeyOf('t', keystate::Control), std::nullopt).verdict,
            KeyAnswer::Verdict::PassOn);
  EXPECT_TRUE(composer.thaiMode());
  EXPECT_EQ(composer.key(imeKeyOf('t', keystate::Control | keystate::Alt | keystate::Mod4), std::nullopt).verdict,
            KeyAnswer::Verdict::PassOn);
  EXPECT_TRUE(composer.thaiMode());
  EXPECT_EQ(composer.key(imeKeyOf('t', keystate::Control | keystate::Alt), std::nullopt).verdict,
            KeyAnswer::Verdict::Swallow);
  EXPECT_FALSE(composer.thaiMode());
  // Ctrl may be let go of first: the release still belongs to the toggle key.
  EXPECT_EQ(composer.key(imeKeyOf('t', keystate::Alt | keystate::Release), std::nullopt).verdict,
            KeyAnswer::Verdict::Swallow);
  EXPECT_EQ(composer.key(imeKeyOf('t', keystate::Release), std::nullopt).verdict,
            KeyAnswer::Verdict::PassOn);
}

TEST(ThaiComposer, NewOptionsTakeEffectAtTheNextKey) {
  ThaiComposer composer = composerFor(0);
  Client client;
  client.type(composer, "[");  // บ on the 101 board
  settings::TypingOptions jis;
  jis.keyboardType = 1;
  jis.toggle = {static_cast<int16_t>(vk::F1 + 1), 0};  // F2
  composer.setOptions(jis);
  client.type(composer, "@ F10");  // บ on the 106 board; F10 is no longer the toggle key
  client.press(composer, kF1 + 1, 0);
  client.type(composer, "d");
  EXPECT_EQ(client.text, "\u0E1A\u0E1Ad");
}

TEST(ImeKey, KeysymsInTheEditorsKeyModel) {
  struct Row {
    unsigned keysym, state;
    ImeKey::Kind kind;
    int virtualKey, shiftMask, charCode;
    bool release;
    bool desktopModifier = false;
  };
  using K = ImeKey::Kind;
  const Row rows[] = {
      {'d', 0, K::Character, 'D', 0, 'd', false},
      {'D', keystate::Shift, K::Character, 'D', 1, 'D', false},
      {'@', keystate::Shift, K::Character, 0, 1, '@', false},
      {'`', 0, K::Character, vk::Oem3, 0, '`', false},
      {' ', 0, K::Character, ' ', 0, ' ', false},
      {'0', keystate::Control | keystate::Alt, K::Character, '0', 6, '0', false},
      {0x0DA1, 0, K::Character, 0, 0, 0xA1, false},       // the Thai layout's KO KAI
      {0x1000E01, 0, K::Character, 0, 0, 0xA1, false},    // the same as a Unicode keysym
      {0x1000E5B, 0, K::Character, 0, 0, 0xFB, false},
      {0x1000E5C, 0, K::Other, 0, 0, 0, false},           // past the Thai block
      {kF1 + 9, keystate::Release, K::Other, vk::F10, 0, 0, true},
      {kF1 + 23, 0, K::Other, vk::F1 + 23, 0, 0, false},  // F24
      {kBackSpace, 0, K::BackSpace, vk::Back, 0, 0, false},
      {kReturn, 0, K::Other, vk::Return, 0, 0, false},
      {0xFFFF, 0, K::Other, vk::Delete, 0, 0, false},
      {0xFFE1, keystate::Shift, K::Modifier, 0, 1, 0, false},
      {0xFE03, 0, K::Modifier, 0, 0, 0, false},           // the third-level shift
      {0x00E9, 0, K::Other, 0, 0, 0, false},              // é: no key character
      {'d', keystate::Mod4, K::Character, 'D', 0, 'd', false, true},
      {'d', keystate::Hyper, K::Character, 'D', 0, 'd', false, true},
      {'d', 1u << 4, K::Character, 'D', 0, 'd', false, false},  // Num Lock on
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.keysym);
    const ImeKey k = imeKeyOf(r.keysym, r.state);
    EXPECT_EQ(k.kind, r.kind);
    EXPECT_EQ(k.virtualKey, r.virtualKey);
    EXPECT_EQ(k.shiftMask, r.shiftMask);
    EXPECT_EQ(k.charCode, r.charCode);
    EXPECT_EQ(k.release, r.release);
    EXPECT_EQ(k.desktopModifier, r.desktopModifier);
  }
}

}  // namespace
}  // namespace koraven::ime
