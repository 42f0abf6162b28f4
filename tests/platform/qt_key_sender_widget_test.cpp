// Keystroke strings typed into real Qt widgets of our own, and handed on when no window of ours is active.
#include "platform/qt/qt_key_sender.h"

#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "platform/text_box.h"
#include "support/wait_deadline.h"

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

// A copy of what a test compares, since the event itself is gone after its delivery.
struct RecordedKey {
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  bool operator==(const RecordedKey&) const = default;
};

class KeyRecorder : public QObject {
 public:
  std::vector<RecordedKey> keys;

 protected:
  // Only watches: the base class returns false, so every event goes on to the widget. Other event
  // types, such as the shortcut query Qt sends before a key press, are left out of the record.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      keys.push_back({event->type(), key->key(), key->modifiers(), key->text()});
    }
    return QObject::eventFilter(watched, event);
  }
};

// An active window of ours holding two line edits and a plain text edit.
class KeySenderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    line = new QLineEdit;
    second = new QLineEdit;
    plain = new QPlainTextEdit;
    layout->addWidget(line);
    layout->addWidget(second);
    layout->addWidget(plain);
    window->show();
    window->activateWindow();
    // The sender chooses between our widgets and the foreign delivery by whether a window of ours
    // is active, so no test may start before this window is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), waitDeadlineMs()));
    line->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), line);
    // Takes the place of typing into other programs: it records the strokes and reports all of
    // them as sent. Tests that type into our own window check that foreign stays empty.
    sender.setForeignDelivery([this](const std::vector<KeyStroke>& strokes, const auto&) {
      foreign.push_back(strokes);
      return TypingEnd{strokes.size(), KeysSent::End::All};
    });
  }

  // Sending only queues the keys; the event loop run at the end delivers them. Focus is therefore
  // set before, and results can be read right after this returns.
  void typeInto(QWidget* widget, const std::string& notation) {
    widget->setFocus();
    sender.sendKeys(notation);
    QCoreApplication::processEvents();
  }

  // Owns the three editors through its layout, so the plain pointers below are valid only as long
  // as it is.
  std::unique_ptr<QWidget> window;
  QLineEdit* line = nullptr;
  QLineEdit* second = nullptr;
  QPlainTextEdit* plain = nullptr;
  QtKeySender sender;
  std::vector<std::vector<KeyStroke>> foreign;
};

TEST_F(KeySenderWindow, TypesIntoLineEdit) {
  struct Case {
    std::string notation;
    QString before;
    QString after;
  };
  // Shift before brackets covers the whole group, but without them only the next key: "+(ab)"
  // gives "AB" and "+abc" gives "Abc". Braces make a special character literal or carry a repeat
  // count, where 0 sends nothing. The bytes A1 and D2 are TIS-620 and arrive as Thai letters.
  const std::vector<Case> cases = {
      {"+(ab)", "", "AB"},
      {"+abc", "", "Abc"},
      {"a{+}b", "", "a+b"},
      {"{(}x{)}{{}{}}{~}{%}{^}", "", "(x){}~%^"},
      {"{BACKSPACE}", "xy", "x"},
      {"{BS 2}", "xyz", "x"},
      {"{LEFT}{BS}", "ab", "b"},
      {"{HOME}{DEL}", "ab", "b"},
      {"{HOME}+{END}z", "abc", "z"},
      {"\xA1\xD2", "", QString::fromUtf8("กา")},
      {"{INS 0}q", "", "q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("notation: " + c.notation);
    // Setting the text leaves the cursor at its end, which is what the cases with {BS} and {LEFT}
    // start from.
    line->setText(c.before);
    line->setFocus();
    sender.sendKeys(c.notation);
    EXPECT_EQ(line->text(), c.before) << "typed before the event loop ran";
    QCoreApplication::processEvents();
    EXPECT_EQ(line->text(), c.after);
    EXPECT_TRUE(foreign.empty());
  }
}

TEST_F(KeySenderWindow, EnterStartsNewLines) {
  typeInto(plain, "a~b{ENTER}c");
  EXPECT_EQ(plain->toPlainText(), "a\nb\nc");
}

TEST_F(KeySenderWindow, ModifiedKeysArriveInOrderWithModifiers) {
  KeyRecorder recorder;
  line->installEventFilter(&recorder);
  typeInto(line, "x%{BACKSPACE}^(V)");
  // Three strokes make six events, a press and a release each; the modifiers come as state and not
  // as keys of their own. The capital V adds no Shift, and with Ctrl its text is the control
  // character: 0x56 and 0x1F give 0x16.
  const std::vector<RecordedKey> expected = {
      {QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"},
      {QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x"},
      {QEvent::KeyPress, Qt::Key_Backspace, Qt::AltModifier, "\b"},
      {QEvent::KeyRelease, Qt::Key_Backspace, Qt::AltModifier, "\b"},
      {QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16"},
      {QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, "\x16"},
  };
  // Must hold before the loop, which indexes both lists by the expected size.
  ASSERT_EQ(recorder.keys.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder.keys[i].type, expected[i].type);
    EXPECT_EQ(recorder.keys[i].key, expected[i].key);
    EXPECT_EQ(recorder.keys[i].modifiers, expected[i].modifiers);
    EXPECT_EQ(recorder.keys[i].text, expected[i].text);
  }
}

TEST_F(KeySenderWindow, EditKeysCutAndPaste) {
  line->setText("hello");
  // Selects "he" and cuts it with Shift+Delete, leaving "llo", then goes to the end and pastes
  // with Shift+Insert, giving "llohe".
  typeInto(line, "{HOME}+{RIGHT 2}+{DEL}{END}+{INSERT}");
  EXPECT_EQ(line->text(), "llohe");
}

// The receiver is looked up when each key is delivered and not when the string is sent, so the key
// after {TAB} lands in the next editor.
TEST_F(KeySenderWindow, KeysFollowTheFocusAsTabMovesIt) {
  typeInto(line, "a{TAB}b");
  EXPECT_EQ(line->text(), "a");
  EXPECT_EQ(second->text(), "b");
  EXPECT_EQ(QApplication::focusWidget(), second);
}

// F1 must trigger the window's action once, as from a keyboard, and must not hold up the "x"
// behind it.
TEST_F(KeySenderWindow, ShortcutsTakeTheirKeys) {
  auto* help = new QAction(window.get());
  help->setShortcut(QKeySequence(Qt::Key_F1));
  window->addAction(help);
  int triggered = 0;
  QObject::connect(help, &QAction::triggered, [&] { ++triggered; });
  typeInto(line, "{F1}x");
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(line->text(), "x");
}

// The whole string is read before any key is queued, so the valid "ab" in front of the bad name is
// not typed either.
TEST_F(KeySenderWindow, BadStringSendsNothing) {
  line->setFocus();
  EXPECT_THROW(sender.sendKeys("ab{NOPE}"), BadKeyNotation);
  QCoreApplication::processEvents();
  EXPECT_EQ(line->text(), "");
  EXPECT_TRUE(foreign.empty());
}

// Alt+Tab belongs to the desktop and not to a widget, so it takes the foreign route even while our
// window is active.
TEST_F(KeySenderWindow, WindowSwitchGoesToTheForeignDelivery) {
  typeInto(line, "%({TAB})");
  ASSERT_EQ(foreign.size(), 1u);
  EXPECT_EQ(foreign[0], (std::vector<KeyStroke>{{shiftmask::Alt, vk::Tab, 0}}));
  EXPECT_EQ(line->text(), "");
}

TEST_F(KeySenderWindow, NoWindowOfOursActiveGoesToTheForeignDelivery) {
  window->hide();
  // Lets the hiding take effect, so that no window of ours is active when the sender looks.
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  sender.sendKeys("a\xA1");
  QCoreApplication::processEvents();
  ASSERT_EQ(foreign.size(), 1u);
  // The foreign delivery gets the byte 0xA1 as it stands; turning it into a Thai character is not
  // done on this route.
  EXPECT_EQ(foreign[0], (std::vector<KeyStroke>{{0, 0, 'a'}, {0, 0, 0xA1}}));
  EXPECT_EQ(line->text(), "");
}

TEST_F(KeySenderWindow, StringsForAnotherProgramGoAsOneDeliveryAskedBeforeEachString) {
  window->hide();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  int deliveries = 0;
  std::vector<KeyStroke> typed;
  // Types as the X server delivery does: asks the gate before each stroke, stops at a false.
  std::optional<TypingEnd> endsAt;  // the delivery ends there by itself
  sender.setForeignDelivery([&](const std::vector<KeyStroke>& strokes, const QtKeySender::StrokeGate& gate) {
    ++deliveries;
    // The gate is asked with the index of the stroke about to be typed. A false ends the delivery
    // with i strokes done, so the stroke at i is not typed.
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      if (!gate(i)) return TypingEnd{i, KeysSent::End::Stopped};
      if (endsAt && endsAt->at == i) return *endsAt;
      typed.push_back(strokes[i]);
    }
    return TypingEnd{strokes.size(), KeysSent::End::All};
  });
  int asked = 0;
  const std::vector<std::string> strings{"a", "+(bc)", "{+}", "d", "e"};
  // The five strings make six strokes. The first three answers let through "a", the two strokes of
  // "+(bc)" and "+"; the fourth, asked before "d", is false. That makes three whole strings and
  // four strokes.
  EXPECT_EQ(sender.sendKeysWhile(strings, [&] { return ++asked <= 3; }), (KeysSent{3, KeysSent::End::Stopped}));
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(asked, 4);  // once a string, not once a stroke; the fourth answer stops it
  EXPECT_EQ(typed, (std::vector<KeyStroke>{
                       {0, 0, 'a'}, {shiftmask::Shift, 0, 'b'}, {shiftmask::Shift, 0, 'c'}, {0, 0, '+'}}));

  // A string counts as sent only once all its strokes went; the delivery says why it ended.
  typed.clear();
  endsAt = TypingEnd{2, KeysSent::End::KeyboardMoved};  // before the c of "+(bc)"
  // Two strokes went, "a" and the "b" of the second string. That string is incomplete, so only one
  // counts, and the reason given by the delivery is passed on.
  EXPECT_EQ(sender.sendKeysWhile(strings, [] { return true; }), (KeysSent{1, KeysSent::End::KeyboardMoved}));
  endsAt.reset();
  EXPECT_EQ(sender.sendKeysWhile(strings, [] { return true; }), (KeysSent{5, KeysSent::End::All}));

  typed.clear();
  // All strings are read before the first is typed, so a bad one later in the list keeps "a" from
  // going out.
  EXPECT_THROW(sender.sendKeysWhile({"a", "{NOPE}"}, [] { return true; }), BadKeyNotation);
  EXPECT_TRUE(typed.empty());
}

TEST_F(KeySenderWindow, StringsWhileAWindowOfOursIsActiveAreTypedThereUntilAskedToStop) {
  line->setFocus();
  int asked = 0;
  // The fourth question is answered with false, so "c" is not typed. The keys already queued still
  // arrive when the event loop runs.
  sender.sendKeysWhile({"a", "{+}", "b", "c"}, [&] { return ++asked <= 3; });
  QCoreApplication::processEvents();
  EXPECT_EQ(line->text(), "a+b");
  EXPECT_TRUE(foreign.empty());
}

TEST(QtKeyFor, GivesTheKeyTheKeyboardWould) {
  struct Case {
    KeyStroke stroke;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  };
  // Shift changes the text but not the key: 'a' stays Key_A with the text "A". Thai bytes map to
  // 0x0E00 plus the byte less 0xA0, so 0xFB gives 0x0E5B. Shift+Tab becomes Backtab, the key Qt
  // reports for it. Function keys count up from vk::F1, so adding 4 gives F5.
  const std::vector<Case> cases = {
      {{0, 0, 'a'}, Qt::Key_A, Qt::NoModifier, "a"},
      {{shiftmask::Shift, 0, 'a'}, Qt::Key_A, Qt::ShiftModifier, "A"},
      {{shiftmask::Ctrl, 0, 'V'}, Qt::Key_V, Qt::ControlModifier, "\x16"},
      {{shiftmask::Alt, 0, 'f'}, Qt::Key_F, Qt::AltModifier, "f"},
      {{0, 0, '+'}, Qt::Key_Plus, Qt::NoModifier, "+"},
      {{0, 0, '\r'}, Qt::Key_Return, Qt::NoModifier, "\r"},
      {{0, 0, 0xA1}, 0x0E01, Qt::NoModifier, QString(QChar(0x0E01))},
      {{0, 0, 0xDA}, 0x0E3A, Qt::NoModifier, QString(QChar(0x0E3A))},
      {{0, 0, 0xDF}, 0x0E3F, Qt::NoModifier, QString(QChar(0x0E3F))},
      {{0, 0, 0xFB}, 0x0E5B, Qt::NoModifier, QString(QChar(0x0E5B))},
      {{shiftmask::Shift, vk::Tab, 0}, Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
      {{shiftmask::Shift | shiftmask::Ctrl, vk::Insert, 0}, Qt::Key_Insert,
       Qt::ShiftModifier | Qt::ControlModifier, ""},
      {{shiftmask::Alt, vk::F1 + 4, 0}, Qt::Key_F5, Qt::AltModifier, ""},
      {{0, vk::F1 + 23, 0}, Qt::Key_F24, Qt::NoModifier, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "vk " << c.stroke.virtualKey << " char " << int(c.stroke.character));
    auto key = qtKeyFor(c.stroke);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->key, c.key);
    EXPECT_EQ(key->modifiers, c.modifiers);
    EXPECT_EQ(key->text, c.text);
  }
  // No key types these: LF (the CR before it gives the line break), other control bytes,
  // the TIS-620 gap and the bytes outside ASCII and TIS-620.
  for (unsigned char c : {0x0A, 0x01, 0x7F, 0x80, 0xA0, 0xDB, 0xDE, 0xFC, 0xFF}) {
    SCOPED_TRACE(int(c));
    EXPECT_FALSE(qtKeyFor({0, 0, c}).has_value());
  }
}

}  // namespace
}  // namespace koraven::platform::qt
