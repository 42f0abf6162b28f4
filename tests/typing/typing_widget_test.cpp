// Real key events into a real byte text box whose key handler is the input engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <array>
#include <random>
#include <string>

#include "key_script.h"
#include "typing_cases.h"
#include "platform/fake/fake_services.h"
#include "platform/qt/byte_text_box.h"
#include "typing/input_engine.h"
#include "typing/single_line_keys.h"

namespace koraven::typing {
namespace {

using testing::bytes;
using testing::expectTyped;
using testing::forEachKeystroke;
using testing::hex;
using testing::Keystroke;
using testing::TypingCase;
using enum testing::Option;
namespace vk = platform::vk;
namespace sm = platform::shiftmask;

Qt::KeyboardModifiers modifiersOf(int mask) {
  Qt::KeyboardModifiers m;
  if (mask & sm::Shift) m |= Qt::ShiftModifier;
  if (mask & sm::Ctrl) m |= Qt::ControlModifier;
  if (mask & sm::Alt) m |= Qt::AltModifier;
  return m;
}

Qt::Key qtKeyOf(int virtualKey) {
  switch (virtualKey) {
    case vk::Left: return Qt::Key_Left;
    case vk::Right: return Qt::Key_Right;
    case vk::Up: return Qt::Key_Up;
    case vk::Down: return Qt::Key_Down;
    case vk::Home: return Qt::Key_Home;
    case vk::End: return Qt::Key_End;
    case vk::Prior: return Qt::Key_PageUp;
    case vk::Next: return Qt::Key_PageDown;
    case vk::Delete: return Qt::Key_Delete;
    case vk::Back: return Qt::Key_Backspace;
    case vk::Return: return Qt::Key_Return;
    case vk::F10: return Qt::Key_F10;
    default:
      if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<Qt::Key>(virtualKey);
      }
      return Qt::Key_unknown;
  }
}

// The X keycode of the key that a Thai layout puts a few Thai characters on.
quint32 thaiKeycodeOf(int tis) {
  switch (tis) {
    case 0xA1: return 40;  // D
    case 0xBB: return 53;  // X
    case 0xD4: return 56;  // B
    case 0xE8: return 44;  // J
    default: return 0;
  }
}

// The key events a user's keyboard makes for one keystroke of a key script: a Latin
// character through a US layout, a #XX byte as the Thai character a Thai layout sends.
void click(QWidget* box, const Keystroke& k) {
  const Qt::KeyboardModifiers mods = modifiersOf(k.shiftMask);
  const int c = k.charCode;
  if (c >= 0xA1) {
    // X reports the Thai key with its keysym's character and the keycode of its key.
    const QChar thai(static_cast<char16_t>(0x0E00 + (c - 0xA0)));
    const int key = thai.unicode();
    const quint32 keycode = thaiKeycodeOf(c);
    QKeyEvent press(QEvent::KeyPress, key, mods, keycode, 0, 0, QString(thai));
    QKeyEvent release(QEvent::KeyRelease, key, mods, keycode, 0, 0, QString(thai));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  } else if (c >= 0x20 && c < 0x7F) {
    QTest::keyClick(box, static_cast<char>(c), mods);
  } else if (k.virtualKey >= 'A' && k.virtualKey <= 'Z' && (k.shiftMask & sm::Ctrl)) {
    // X11 gives a control character as the text of Ctrl with a letter.
    QTest::sendKeyEvent(QTest::Click, box, qtKeyOf(k.virtualKey),
                        QString(QChar(static_cast<char16_t>(k.virtualKey & 0x1F))), mods);
  } else {
    QTest::keyClick(box, qtKeyOf(k.virtualKey), mods);
  }
}

// The real box, counting the reads of its whole text: typing must work on the bytes near
// the caret only, or it slows down with the length of the document.
struct CountingBox : platform::qt::ByteTextBox {
  std::string text() const override {
    ++wholeTextReads;
    return ByteTextBox::text();
  }
  // The content as the test sees it; not counted.
  std::string bytes() const { return ByteTextBox::text(); }

  mutable int wholeTextReads = 0;
};

struct Rig {
  explicit Rig(int keyboardType, int options) {
    settings.keyboardType = static_cast<int16_t>(keyboardType);
    settings.useThaiTrueType = (options & Tis) == 0;
    farEastFont = (options & FarEast) != 0;
    table.build(keyboardType);
    const bool singleLine = (options & SingleLine) != 0;
    box.setKeyHandler(singleLine ? static_cast<platform::TextBoxKeyHandler*>(&singleLineKeys)
                                 : &engine);
    box.setSingleLine(singleLine);
    box.setFarEastMode(farEastFont);
    box.show();
    box.activateWindow();
    box.setFocus();
    engine.toggleThaiMode();  // start-up switches Thai input on once
    if (options & Latin) engine.toggleThaiMode();
  }
  void type(std::string_view script) {
    forEachKeystroke(script, [this](Keystroke k) { click(&box, k); });
  }

  settings::Settings settings;
  ThaiKeyTable table;
  bool farEastFont = false;
  platform::fake::FakeSystemServices system;
  InputEngine engine{{.settings = settings, .keyTable = table, .farEastFont = farEastFont, .system = system}};
  SingleLineKeys singleLineKeys{engine};
  CountingBox box;
};

TEST(TypingInABox, RealKeysGiveTheBytesCaretAndBeeps) {
  for (const TypingCase& c : testing::kEditorTypingCases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.keyboard, c.options);
    rig.box.setText(bytes(c.initial));
    rig.box.setSelStart(std::min(c.anchor, c.caret));
    rig.box.setSelLength(std::abs(c.caret - c.anchor));

    rig.box.wholeTextReads = 0;

    rig.type(c.keys);

    expectTyped(rig, c);
  }
}

TEST(TypingInABox, ToggleKeyWithModifiers) {
  Rig rig(0, 0);
  rig.settings.toggleKeyCode = 'T';
  rig.settings.toggleShiftMask = sm::Ctrl | sm::Alt;
  rig.type("^t d");
  EXPECT_TRUE(rig.engine.thaiMode()) << "Ctrl+T alone is not Ctrl+Alt+T";
  rig.type("^%t d");
  EXPECT_FALSE(rig.engine.thaiMode());
  rig.type("d ^%t d");
  EXPECT_TRUE(rig.engine.thaiMode());
  EXPECT_EQ(hex(rig.box.text()), "A1 64 64 A1");
}

TEST(TypingInABox, InputMethodTextAfterTheToggleKeyArrives) {
  Rig rig(0, 0);
  rig.type("F10");
  QInputMethodEvent commit;
  commit.setCommitString(QString(QChar(0x0E1B)) + QChar(0x0E34));  // ป ิ
  QApplication::sendEvent(&rig.box, &commit);
  EXPECT_EQ(hex(rig.box.text()), "BB D4") << "Latin mode: the codes as they come";
  EXPECT_FALSE(rig.engine.thaiMode());
  rig.type("F10");
  QApplication::sendEvent(&rig.box, &commit);
  EXPECT_EQ(hex(rig.box.text()), "BB D4 BB 81") << "Thai mode: the upper vowel takes its form";
  EXPECT_TRUE(rig.engine.thaiMode());
}

// Random keys never crash; keys that only move keep every byte as it was.
TEST(TypingInABox, RandomKeysKeepTheTextByteExact) {
  constexpr std::array<const char*, 14> kMoves = {"LEFT", "RIGHT", "+LEFT", "+RIGHT", "UP",
                                                  "DOWN", "HOME", "END", "PGUP", "PGDN",
                                                  "+HOME", "+END", "+UP", "+DOWN"};
  constexpr std::array<const char*, 14> kEdits = {"d", "b", "j", "e", "x", "{", "6", "y",
                                                  "t", "BS", "DEL", "ENTER", "SPACE", "F10"};
  constexpr std::string_view kAlphabet = "\xA1\xBB\xB0\xAD\xD4\xD1\xD8\xE8\xE9\xD3\xED\x81\x9B"
                                         "\x80\x20\x61\x7F\x01\xFF";
  std::mt19937 random(77);
  for (int round = 0; round < 25; ++round) {
    Rig rig(static_cast<int>(random() % 3), random() % 2 ? Tis : 0);
    std::string text;
    for (int i = static_cast<int>(random() % 60); i > 0; --i) {
      text += random() % 12 == 0 ? std::string("\r\n") : std::string(1, kAlphabet[random() % kAlphabet.size()]);
    }
    rig.box.setText(text);
    rig.box.setSelStart(static_cast<int>(random() % (text.size() + 1)));
    std::string moves, edits;
    for (int i = 0; i < 25; ++i) moves += std::string(kMoves[random() % kMoves.size()]) + " ";
    for (int i = 0; i < 25; ++i) {
      edits += std::string(random() % 2 ? kMoves[random() % kMoves.size()]
                                        : kEdits[random() % kEdits.size()]) + " ";
    }
    SCOPED_TRACE(::testing::Message() << "round " << round << ": " << hex(text) << " / "
                                      << moves << " / " << edits);
    rig.type(moves);
    EXPECT_EQ(hex(rig.box.text()), hex(text));
    rig.type(edits);
    EXPECT_LE(rig.box.selStart() + rig.box.selLength(), rig.box.textLength());
  }
}

}  // namespace
}  // namespace koraven::typing
