// The byte text box as users meet it: real widget, real key and mouse events, real clipboard.
#include "platform/qt/byte_text_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/qt/clipboard_bytes.h"
#include "wide_length_rule.h"
#include "support/wait_deadline.h"

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

// Logs every hook call; the callbacks may change the codes as the engine does.
class RecordingHandler : public TextBoxKeyHandler {
 public:
  std::vector<std::string> log;
  std::function<void(TextBox&, int&, int&)> onDown;
  std::function<void(TextBox&, int&)> onPress;
  std::function<void(TextBox&, int, int)> onUp;
  int mousePresses = 0;
  int caretAtMousePress = -1;

  void keyDown(TextBox& box, int& key, int& mask) override {
    log.push_back("down " + std::to_string(key) + " " + std::to_string(mask));
    if (onDown) onDown(box, key, mask);
  }
  void keyPress(TextBox& box, int& code) override {
    log.push_back("press " + std::to_string(code));
    if (onPress) onPress(box, code);
  }
  void keyUp(TextBox& box, int key, int mask) override {
    log.push_back("up " + std::to_string(key) + " " + std::to_string(mask));
    if (onUp) onUp(box, key, mask);
  }
  void mousePressed(TextBox& box) override {
    ++mousePresses;
    caretAtMousePress = box.selStart();
  }
};

// An active window holding the box, which has the focus.
class ByteTextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    box = new ByteTextBox;
    layout->addWidget(box);
    window->resize(400, 300);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), waitDeadlineMs()));
    box->setFocus();
  }

  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(box, k, mods); }
  // A key of a Thai X layout: its text is the Thai character itself.
  void typeThai(const char* utf8) {
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUtf8(utf8), Qt::NoModifier);
  }

  std::unique_ptr<QWidget> window;
  ByteTextBox* box = nullptr;
};

TEST_F(ByteTextBoxTest, EveryByteStringSurvivesSetTextAndText) {
  std::vector<std::string> cases;
  for (int b = 0; b < 256; ++b) cases.emplace_back(1, static_cast<char>(b));
  for (const char* s : {"\r\n", "\r", "\n", "\r\r\n", "\n\r", "a\r\n\r\nb\r\n", "\r\n\n\r\r"})
    cases.emplace_back(s);
  cases.push_back(allBytes());
  cases.push_back(allBytes() + "\r\n" + allBytes());
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::Message() << "bytes of length " << bytes.size() << " starting 0x" << std::hex
                                    << int(static_cast<unsigned char>(bytes[0])));
    box->setText(bytes);
    EXPECT_EQ(box->text(), bytes);
    EXPECT_EQ(box->textLength(), static_cast<int>(bytes.size()));
    for (int i = 0; i < static_cast<int>(bytes.size()); ++i)
      ASSERT_EQ(box->byteAt(i), static_cast<unsigned char>(bytes[i])) << "at " << i;
  }
}

TEST_F(ByteTextBoxTest, BytesSurviveEditingAroundThem) {
  const std::string middle = allBytes() + "\r\r\n\n\r";
  box->setText(middle);
  key(Qt::Key_X);                   // typed before everything
  key(Qt::Key_Delete);              // removes the NUL after the caret
  box->setSelStart(box->textLength());
  QTest::keyClicks(box, "ab");
  key(Qt::Key_Backspace);
  box->setSelStart(100);            // inside the text, away from the line ends
  key(Qt::Key_Y);
  std::string expected = "x" + middle.substr(1) + "a";
  expected.insert(100, "y");
  EXPECT_EQ(box->text(), expected);
}

TEST_F(ByteTextBoxTest, PositionsAreBytesAcrossLines) {
  // bytes: a0 b1 CR2 LF3 c4 d5 e6 CR7 LF8 CR9 LF10 f11; widget: a b | c d e | | f
  box->setText("ab\r\ncde\r\n\r\nf");
  ASSERT_EQ(box->textLength(), 12);
  struct Case {
    int setTo, selStart, widget;
  };
  const Case cases[] = {{0, 0, 0},  {2, 2, 2},  {3, 2, 2},  {4, 4, 3},   {6, 6, 5},
                        {7, 7, 6},  {9, 9, 7},  {10, 9, 7}, {11, 11, 8}, {12, 12, 9},
                        {99, 12, 9}, {-5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setTo);
    box->setSelStart(c.setTo);
    EXPECT_EQ(box->selStart(), c.selStart);
    EXPECT_EQ(box->selLength(), 0);
    EXPECT_EQ(box->textCursor().position(), c.widget);
  }
  box->setSelStart(4);
  box->setSelLength(4);  // ends between CR and LF: the whole line end is taken
  EXPECT_EQ(box->selLength(), 5);
  EXPECT_EQ(box->selText(), "cde\r\n");
  box->setSelText("X\r\nY");
  EXPECT_EQ(box->text(), "ab\r\nX\r\nY\r\nf");
  EXPECT_EQ(box->selStart(), 8);
  EXPECT_EQ(box->selLength(), 0);
}

TEST_F(ByteTextBoxTest, ArrowKeysMoveOneCharacterAndShiftExtends) {
  // bytes: a Thai cell of three characters 0-2, b 3, CR LF 4-5, c 6
  box->setText("\xA1\xD4\xE8" "b\r\nc");
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int selStart, selLength;
  };
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, 1, 0},    {Qt::Key_Right, Qt::NoModifier, 2, 0},
      {Qt::Key_Right, Qt::ShiftModifier, 2, 1}, {Qt::Key_Right, Qt::ShiftModifier, 2, 2},
      {Qt::Key_Right, Qt::ShiftModifier, 2, 4}, {Qt::Key_Left, Qt::ShiftModifier, 2, 2},
      {Qt::Key_Right, Qt::NoModifier, 6, 0},    {Qt::Key_Right, Qt::NoModifier, 7, 0},
      {Qt::Key_Right, Qt::NoModifier, 7, 0},    {Qt::Key_Left, Qt::NoModifier, 6, 0},
      {Qt::Key_Left, Qt::NoModifier, 4, 0},     {Qt::Key_Left, Qt::NoModifier, 3, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "step " << n++);
    key(s.key, s.mods);
    EXPECT_EQ(box->selStart(), s.selStart);
    EXPECT_EQ(box->selLength(), s.selLength);
  }
}

TEST_F(ByteTextBoxTest, DeleteAndBackspaceRemoveOneCharacter) {
  struct Case {
    std::string text;
    int selStart, selLength;
    Qt::Key key;
    std::string after;
    int caret;
  };
  const Case cases[] = {
      {"\xA1\xD4\xE8", 3, 0, Qt::Key_Backspace, "\xA1\xD4", 2},
      {"\xA1\xD4\xE8", 0, 0, Qt::Key_Delete, "\xD4\xE8", 0},
      {"a\r\nb", 3, 0, Qt::Key_Backspace, "ab", 1},
      {"a\r\nb", 1, 0, Qt::Key_Delete, "ab", 1},
      {"a\rb", 2, 0, Qt::Key_Backspace, "ab", 1},
      {"abcd", 1, 2, Qt::Key_Delete, "ad", 1},
      {"abcd", 1, 2, Qt::Key_Backspace, "ad", 1},
      {"ab", 0, 0, Qt::Key_Backspace, "ab", 0},
      {"ab", 2, 0, Qt::Key_Delete, "ab", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.selStart << " key " << c.key);
    box->setText(c.text);
    box->setSelStart(c.selStart);
    box->setSelLength(c.selLength);
    key(c.key);
    EXPECT_EQ(box->text(), c.after);
    EXPECT_EQ(box->selStart(), c.caret);
  }
}

TEST_F(ByteTextBoxTest, EnterInsertsCrLfAndTabInsertsTab) {
  QTest::keyClicks(box, "a");
  key(Qt::Key_Return);
  key(Qt::Key_Return, Qt::ShiftModifier);  // no soft line break: still CR LF
  key(Qt::Key_Tab);
  EXPECT_EQ(box->text(), "a\r\n\r\n\t");
  EXPECT_EQ(box->selStart(), 6);
}

TEST_F(ByteTextBoxTest, StandardKeystrokesCutCopyPasteUndo) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  box->setText("\xA1\x81 world");
  box->setSelStart(0);
  box->setSelLength(2);
  key(Qt::Key_Insert, Qt::ControlModifier);  // copy
  const QMimeData* data = clipboard->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(kBytesMimeType).toStdString(), "\xA1\x81");
  EXPECT_EQ(data->text(), QString::fromUtf8("\u0E01\u0E34"));  // standard Thai for the variant
  EXPECT_EQ(box->text(), "\xA1\x81 world");

  key(Qt::Key_Delete, Qt::ShiftModifier);  // cut
  EXPECT_EQ(box->text(), " world");
  box->setSelStart(box->textLength());
  key(Qt::Key_Insert, Qt::ShiftModifier);  // paste the exact bytes
  EXPECT_EQ(box->text(), " world\xA1\x81");

  key(Qt::Key_Backspace, Qt::AltModifier);  // undo the paste
  EXPECT_EQ(box->text(), " world");
  key(Qt::Key_Backspace, Qt::AltModifier);  // and the cut
  EXPECT_EQ(box->text(), "\xA1\x81 world");
}

TEST_F(ByteTextBoxTest, PastesUnicodeFromOtherProgramsAsBytes) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\u0E20\u0E32\u0E29\u0E32\nok \u00E9"));
  key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "\xC0\xD2\xC9\xD2\r\nok ?");
}

TEST_F(ByteTextBoxTest, MenuShortcutsReachTheWindowWhileTheBoxHasFocus) {
  int copies = 0, copyAlls = 0;
  auto* copy = new QAction(window.get());
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  QObject::connect(copy, &QAction::triggered, [&] { ++copies; });
  auto* copyAll = new QAction(window.get());
  copyAll->setShortcut(QKeySequence(Qt::Key_F2));
  QObject::connect(copyAll, &QAction::triggered, [&] { ++copyAlls; });
  window->addAction(copy);
  window->addAction(copyAll);
  box->setText("abc");
  key(Qt::Key_C, Qt::ControlModifier);
  key(Qt::Key_F2);
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(copyAlls, 1);
  // The box's own keystrokes are no menu shortcut and still reach it.
  box->setSelStart(0);
  box->setSelLength(1);
  key(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "bc");
}

TEST_F(ByteTextBoxTest, HooksRunInWindowsOrderAndMayChangeOrSwallow) {
  RecordingHandler handler;
  box->setKeyHandler(&handler);
  struct Case {
    std::function<void()> type;
    std::vector<std::string> log;
    std::string text;
  };
  const Case cases[] = {
      {[&] { QTest::keyClick(box, 'd'); }, {"down 68 0", "press 100", "up 68 0"}, "d"},
      {[&] { QTest::keyClick(box, 'D', Qt::ShiftModifier); }, {"down 16 1", "down 68 1", "press 68", "up 68 1", "up 16 0"}, "D"},
      {[&] { QTest::keyClick(box, '!', Qt::ShiftModifier); }, {"down 16 1", "down 49 1", "press 33", "up 49 1", "up 16 0"}, "!"},
      {[&] { key(Qt::Key_Right); }, {"down 39 0", "up 39 0"}, ""},
      {[&] { key(Qt::Key_Return); }, {"down 13 0", "press 13", "up 13 0"}, "\r\n"},
      {[&] { key(Qt::Key_F10, Qt::ShiftModifier); }, {"down 16 1", "down 121 1", "up 121 1", "up 16 0"}, ""},
      {[&] { QTest::keyClick(box, '`'); }, {"down 192 0", "press 96", "up 192 0"}, "`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log[c.log.size() / 2]);
    box->setText("");
    handler.log.clear();
    c.type();
    EXPECT_EQ(handler.log, c.log);
    EXPECT_EQ(box->text(), c.text);
  }

  // The engine's ways of changing a key: swallow the key, swallow the character, translate it.
  box->setText("");
  handler.onDown = [](TextBox&, int& k, int& m) {
    if (k == vk::F10 || k == 'Q') k = 0, m = 0;
  };
  handler.onPress = [](TextBox&, int& code) {
    if (code == 'x') code = 0;
    if (code == 'd') code = 0xA1;
  };
  handler.log.clear();
  key(Qt::Key_F10);
  QTest::keyClick(box, 'q');
  EXPECT_EQ(handler.log, (std::vector<std::string>{"down 121 0", "up 121 0", "down 81 0", "up 81 0"}));
  QTest::keyClicks(box, "xd");
  EXPECT_EQ(box->text(), "\xA1");
}

TEST_F(ByteTextBoxTest, ThaiCharactersFromTheKeyboardBecomeTis620) {
  RecordingHandler handler;
  box->setKeyHandler(&handler);
  // A Thai X layout: the key's text is the Thai character itself.
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUtf8("\u0E01"), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUtf8("\u00E9"), Qt::NoModifier);
  EXPECT_EQ(handler.log, (std::vector<std::string>{"press 161"}));
  // An input method commits a string: each character is one key press.
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("\u0E02\u0E34"));
  QApplication::sendEvent(box, &commit);
  EXPECT_EQ(box->text(), "\xA1\xA2\xD4");
}

TEST_F(ByteTextBoxTest, KeyMessagesExtendTheSelectionAsTheirShiftSays) {
  // Like the engine: after Right (or Shift+Right) move over the two marks with two more Rights,
  // shifted as the key-down was, whether or not Shift is still held at the key-up.
  RecordingHandler handler;
  bool busy = false, shifted = false;
  handler.onDown = [&](TextBox&, int& k, int& mask) {
    if (!busy && k == vk::Right) shifted = (mask & shiftmask::Shift) != 0;
  };
  handler.onUp = [&](TextBox& b, int k, int) {
    if (busy || k != vk::Right) return;
    busy = true;
    b.sendKeyMessage(vk::Right, true, shifted);
    b.sendKeyMessage(vk::Right, true, shifted);
    b.sendKeyMessage(vk::Right, false, shifted);
    busy = false;
  };
  box->setKeyHandler(&handler);
  box->setText("\xA1\xD4\xE8" "b");
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(box->selStart(), 0);
  EXPECT_EQ(box->selLength(), 3);
  // Shift let go of before the arrow: its key-up carries no Shift, the messages still do.
  box->setSelStart(0);
  QTest::sendKeyEvent(QTest::Press, box, Qt::Key_Right, QString(), Qt::ShiftModifier);
  QTest::sendKeyEvent(QTest::Release, box, Qt::Key_Right, QString(), Qt::NoModifier);
  EXPECT_EQ(box->selStart(), 0);
  EXPECT_EQ(box->selLength(), 3);
  box->setSelStart(0);
  key(Qt::Key_Right);
  EXPECT_EQ(box->selStart(), 3);
  EXPECT_EQ(box->selLength(), 0);
  // The nested messages went through the hooks too, as the engine expects.
  EXPECT_EQ(handler.log.back(), "up 39 0");
}

TEST_F(ByteTextBoxTest, FarEastModeKeepsShiftJisCharactersWholeAndOddBytesIntact) {
  // 日本 (93 FA 96 7B), half-width ｱ (B1), A, CR LF, a lead byte with a bad trail, odd bytes,
  // a lone CR, and a lead byte at the very end.
  const std::string bytes = "\x93\xFA\x96\x7B\xB1" "A\r\n\x81\x20\x80\xA0\xFD\xFF\r\x82";
  box->setFarEastMode(true);
  box->setText(bytes);
  EXPECT_EQ(box->text(), bytes);
  EXPECT_EQ(box->textLength(), static_cast<int>(bytes.size()));
  EXPECT_TRUE(box->toPlainText().startsWith(QString::fromUtf8("\u65E5\u672C\uFF71A\n")));
  for (int i = 0; i < static_cast<int>(bytes.size()); ++i)
    EXPECT_EQ(box->byteAt(i), static_cast<unsigned char>(bytes[i])) << "at " << i;

  box->setSelStart(1);  // inside 日: to its start
  EXPECT_EQ(box->selStart(), 0);
  box->setSelLength(3);  // ends inside 本: takes all of it
  EXPECT_EQ(box->selText(), "\x93\xFA\x96\x7B");
  box->setSelStart(0);
  key(Qt::Key_Right);
  EXPECT_EQ(box->selStart(), 2);
  key(Qt::Key_Delete);
  EXPECT_EQ(box->text(), "\x93\xFA\xB1" "A\r\n\x81\x20\x80\xA0\xFD\xFF\r\x82");
  box->setSelStart(7);  // after the bad lead byte
  EXPECT_EQ(box->selStart(), 7);
  key(Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "\x93\xFA\xB1" "A\r\n\x20\x80\xA0\xFD\xFF\r\x82");

  // Leaving the mode keeps the bytes and the caret.
  const std::string kept = box->text();
  box->setSelStart(4);
  box->setFarEastMode(false);
  EXPECT_EQ(box->text(), kept);
  EXPECT_EQ(box->selStart(), 4);
}

// The block index of Far-East mode follows every kind of change: typing, replacing across
// lines, deleting line ends, undo and redo, and edits made while the mode was off. After each
// step every widget position is checked against the bytes of the text before it.
TEST_F(ByteTextBoxTest, FarEastPositionsStayRightThroughEveryKindOfChange) {
  const std::vector<std::string> pieces = {"\x93\xFA", "\x96\x7B", "\xB1", "A", "\r\n", "\r", "\n",
                                           "\x81", "\x82\xA0", "\x80", "\xFF", "\r\n\r\n", "\x88\x9F" "b"};
  BoxTextCodec farEast;
  farEast.setFarEast(true);
  box->setFarEastMode(true);
  box->setText("\x93\xFA" "A\r\n\xB1");
  std::mt19937 rng(7);
  const auto pick = [&](std::size_t n) { return static_cast<int>(rng() % n); };
  const auto piece = [&] { return pieces[static_cast<std::size_t>(pick(pieces.size()))]; };
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const int length = box->textLength();
    const auto anywhere = [&] { return pick(static_cast<std::size_t>(length) + 1); };
    switch (pick(9)) {
      case 0: case 1: case 2: {
        std::string bytes;
        for (int k = pick(3) + 1; k > 0; --k) bytes += piece();
        box->setSelStart(anywhere());
        box->setSelLength(pick(6));
        box->setSelText(bytes);
        break;
      }
      case 3: box->setSelStart(anywhere()); key(Qt::Key_Delete); break;
      case 4: box->setSelStart(anywhere()); key(Qt::Key_Backspace); break;
      case 5: box->setSelStart(anywhere()); key(Qt::Key_Return); break;
      case 6: box->undo(); break;
      case 7: box->redo(); break;
      case 8:  // an edit with the mode off, then on again
        box->setFarEastMode(false);
        box->setSelStart(anywhere());
        box->setSelText(piece());
        box->setFarEastMode(true);
        break;
    }
    if (box->textLength() > 300) box->setText(box->text().substr(0, 100));
    const std::string bytes = box->text();
    ASSERT_EQ(box->textLength(), static_cast<int>(bytes.size()));
    for (int i = 0; i < static_cast<int>(bytes.size()); ++i)
      ASSERT_EQ(box->byteAt(i), static_cast<unsigned char>(bytes[i])) << "at " << i;
    for (int w = 0; w < box->document()->characterCount(); ++w) {
      QTextCursor before(box->document());
      before.setPosition(w, QTextCursor::KeepAnchor);
      const int byte = static_cast<int>(farEast.encode(before.selectedText()).size());
      QTextCursor at(box->document());
      at.setPosition(w);
      box->setTextCursor(at);
      ASSERT_EQ(box->selStart(), byte) << "widget position " << w;
      box->setSelStart(byte);
      ASSERT_EQ(box->textCursor().position(), w) << "byte " << byte;
    }
  }
}

TEST_F(ByteTextBoxTest, SingleLineModeLeavesEnterToTheWindowAndShowsLineEnds) {
  box->setSingleLine(true);
  int returnsSeenByWindow = 0;
  struct Spy : QObject {
    int* count;
    explicit Spy(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) ++*count;
      return false;
    }
  } spy(&returnsSeenByWindow);
  window->installEventFilter(&spy);
  QTest::keyClicks(box, "ab");
  key(Qt::Key_Return);
  EXPECT_EQ(box->text(), "ab");
  EXPECT_EQ(returnsSeenByWindow, 1);
  window->removeEventFilter(&spy);

  box->setText("a\r\nb");
  EXPECT_EQ(box->document()->blockCount(), 1);
  EXPECT_EQ(box->text(), "a\r\nb");
  QGuiApplication::clipboard()->setText("x\ny");  // a paste keeps its first line
  box->setSelStart(0);
  key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "xa\r\nb");
}

TEST_F(ByteTextBoxTest, EveryChangeIsNotifiedAndOnlyChanges) {
  QSignalSpy changes(box, &ByteTextBox::textBytesChanged);
  box->setText("abc");
  EXPECT_EQ(changes.count(), 1);
  box->setText("abc");  // replacing the text is a change even when it is the same
  EXPECT_EQ(changes.count(), 2);
  box->setSelStart(1);
  box->setSelLength(1);
  box->setSelText("\xA1");
  EXPECT_EQ(changes.count(), 3);
  QTest::keyClick(box, 'z');
  EXPECT_EQ(changes.count(), 4);
  box->undo();
  EXPECT_EQ(changes.count(), 5);
  const int before = changes.count();
  const std::string text = box->text();
  box->setBoxFont({"DejaVu Sans", 20, true, false, false});
  box->setSelStart(0);
  key(Qt::Key_Right);
  box->setFarEastMode(true);
  box->setFarEastMode(false);
  EXPECT_EQ(changes.count(), before);
  EXPECT_EQ(box->text(), text);
}

using platform::test::wideRule;

// The count the box keeps change by change is the count of its whole text, whatever changed it:
// typing, deleting, cutting, pasting, undo and redo, Qt's own word deletion, the program.
TEST_F(ByteTextBoxTest, TheFileLengthFollowsEveryKindOfChange) {
  const FileLengthRule rule = wideRule();
  const std::vector<std::string> pieces = {"a", "\xA1", "\r\n", "\xA1\xD4 ok", "\x93\xFA", "\r\n\r\n", "\x81", "\t"};
  QClipboard* clipboard = QGuiApplication::clipboard();
  box->setFileLengthRule(rule);
  box->setText("start\r\n\xA1\xA2");
  std::mt19937 rng(11);
  const auto pick = [&](std::size_t n) { return static_cast<int>(rng() % n); };
  const auto piece = [&] { return pieces[static_cast<std::size_t>(pick(pieces.size()))]; };
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    const int length = box->textLength();
    const auto anywhere = [&] { return pick(static_cast<std::size_t>(length) + 1); };
    box->setSelStart(anywhere());
    switch (pick(14)) {
      case 0: QTest::keyClicks(box, "xy"); break;
      case 1: typeThai("\u0E01"); typeThai("\u0E34"); break;
      case 2: key(Qt::Key_Return); break;
      case 3: key(Qt::Key_Delete); break;
      case 4: key(Qt::Key_Backspace); break;
      case 5: box->setSelLength(pick(8)); QTest::keyClicks(box, "z"); break;  // typed over
      case 6: box->setSelLength(pick(8)); key(Qt::Key_Delete, Qt::ShiftModifier); break;  // cut
      case 7:
        clipboard->setMimeData(mimeDataOfBytes(piece() + piece(), BoxTextCodec()));
        box->setSelLength(pick(4));
        key(Qt::Key_Insert, Qt::ShiftModifier);  // paste
        break;
      case 8: key(Qt::Key_Backspace, Qt::AltModifier); break;  // undo
      case 9: box->redo(); break;
      case 10: key(pick(2) ? Qt::Key_Delete : Qt::Key_Backspace, Qt::ControlModifier); break;  // a word
      case 11: box->setSelLength(pick(6)); box->setSelText(piece()); break;
      case 12: box->setFarEastMode(!box->farEastMode()); break;
      case 13: if (pick(4) == 0) box->setText(piece() + piece()); break;
    }
    if (box->textLength() > 300) box->setText(box->text().substr(0, 100));
    ASSERT_EQ(box->fileLength(), 3 + textLengthByRule(rule, box->text())) << "after " << box->text();
  }
}

TEST_F(ByteTextBoxTest, WhatTheUserPutsInPastTheLimitIsRefusedWhole) {
  std::vector<bool> refusals;  // typed or not
  box->setTooLongHandler([&](bool typed) { refusals.push_back(typed); });
  box->setFileLengthRule(wideRule(16));
  box->setText("12345");  // 3 + 5
  EXPECT_EQ(box->fileLength(), 8);
  box->setSelStart(5);
  key(Qt::Key_Return);                                          // 13
  typeThai("\u0E01");                                           // ก: 16, the limit
  EXPECT_EQ(box->text(), "12345\r\n\xA1");
  EXPECT_TRUE(refusals.empty());
  for (const Qt::Key k : {Qt::Key_A, Qt::Key_Return, Qt::Key_Tab}) key(k);
  EXPECT_EQ(box->text(), "12345\r\n\xA1");
  EXPECT_EQ(refusals, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(box->fileLength(), 16);

  // Typed over a selection, what takes no more room goes in.
  box->setSelStart(0);
  box->setSelLength(1);
  QTest::keyClicks(box, "x");
  EXPECT_EQ(box->text(), "x2345\r\n\xA1");
  // A paste that does not fit changes nothing at all; one that fits in place of the selection goes in.
  QGuiApplication::clipboard()->setText("ab");
  box->setSelStart(1);
  key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "x2345\r\n\xA1");
  EXPECT_EQ(refusals.back(), false);
  box->setSelLength(2);
  key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->text(), "xab45\r\n\xA1");
  // A drop is a paste too.
  auto* dropped = new QMimeData;
  dropped->setText("dropped");
  refusals.clear();
  const QPoint at = box->cursorRect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &enter);
  QDropEvent drop(at, Qt::CopyAction, dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &drop);
  EXPECT_EQ(box->text(), "xab45\r\n\xA1");
  EXPECT_EQ(refusals, std::vector<bool>{false});
  delete dropped;

  // The program asks before it changes the text; setSelText itself does not refuse.
  EXPECT_TRUE(box->fitsInFile(0, 3, "abc"));
  EXPECT_FALSE(box->fitsInFile(0, 3, "abcd"));
  EXPECT_TRUE(box->fitsInFile(5, 2, "\xA1" "12"));  // the line break's five for three and two
  EXPECT_FALSE(box->fitsInFile(5, 2, "\xA1\xA1"));
}

TEST_F(ByteTextBoxTest, ATextAlreadyTooLongMayOnlyShrink) {
  std::vector<bool> refusals;
  box->setTooLongHandler([&](bool typed) { refusals.push_back(typed); });
  box->setText("\xA1\xA1\xA1\xA1");  // 3 + 12, set before the rule
  box->setFileLengthRule(wideRule(10));
  box->setSelStart(4);
  QTest::keyClicks(box, "a");
  EXPECT_EQ(refusals, std::vector<bool>{true});
  key(Qt::Key_Backspace);
  EXPECT_EQ(box->fileLength(), 12);
  box->setSelStart(0);
  box->setSelLength(1);
  QTest::keyClicks(box, "b");  // three bytes become one
  EXPECT_EQ(box->text(), "b\xA1\xA1");
  EXPECT_EQ(refusals, std::vector<bool>{true});
  EXPECT_EQ(box->fileLength(), 10);  // at the limit again
  EXPECT_TRUE(box->fitsInFile(1, 1, "abc"));
  EXPECT_FALSE(box->fitsInFile(1, 1, "abcd"));
}

TEST_F(ByteTextBoxTest, MousePressPlacesTheCaretBeforeTheHandlerAndReleaseIsAClick) {
  RecordingHandler handler;
  box->setKeyHandler(&handler);
  box->setText("abcdef");
  QSignalSpy clicks(box, &ByteTextBox::clicked);
  QTextCursor atEnd(box->document());
  atEnd.movePosition(QTextCursor::End);
  const QRect end = box->cursorRect(atEnd);
  QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, end.center() + QPoint(2, 0));
  EXPECT_EQ(handler.mousePresses, 1);
  EXPECT_EQ(handler.caretAtMousePress, 6);
  EXPECT_EQ(clicks.count(), 1);
}

// A box alone in a window not shown yet.
struct BoxInAWindow {
  QWidget window;
  ByteTextBox* box = new ByteTextBox;
  BoxInAWindow() { (new QVBoxLayout(&window))->addWidget(box); }
};

// The settings give the face and then the size before the window is first shown: the box shows
// the last font it was given, whether it came before the box was shown or after, and lays its
// text out in it.
TEST(ByteTextBoxFont, TheLastFontGivenIsTheOneShown) {
  struct Case {
    const char* what;
    std::vector<ControlFont> beforeShown, afterShown;
    ControlFont shown;
    std::string textBeforeShown = "";
  };
  const ControlFont face{"DejaVu Sans", 9, false, false, false};
  const ControlFont sized{"DejaVu Sans", 20, true, false, true};
  const ControlFont serif{"DejaVu Serif", 11, false, true, false};
  const Case cases[] = {
      {"face, then size, before", {face, sized}, {}, sized},
      {"one before, one after", {face}, {serif}, serif},
      {"only after", {}, {sized, serif}, serif},
      {"face and size, then a file's text, before", {face, sized}, {}, sized, "first line\r\nnext"},
      {"a file's text, then a font after", {face}, {serif}, serif, "one\r\ntwo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxInAWindow shown;
    QWidget& window = shown.window;
    ByteTextBox* box = shown.box;
    for (const ControlFont& f : c.beforeShown) box->setBoxFont(f);
    if (!c.textBeforeShown.empty()) box->setText(c.textBeforeShown);
    if (!c.beforeShown.empty()) {
      EXPECT_EQ(box->boxFont(), c.beforeShown.back());
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, waitDeadlineMs()));
    for (const ControlFont& f : c.afterShown) box->setBoxFont(f);
    EXPECT_EQ(box->boxFont(), c.shown);
    EXPECT_EQ(box->font().families().value(0).toStdString(), c.shown.face);
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), c.shown.size);
    EXPECT_EQ(box->font().bold(), c.shown.bold);
    EXPECT_EQ(box->font().italic(), c.shown.italic);
    EXPECT_EQ(box->font().underline(), c.shown.underline);
    // What is drawn is laid out in it: a line of the box is as tall as the font's.
    const QFontMetricsF metrics(box->font());
    const QTextLayout* lines = box->document()->begin().layout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines->lineCount() > 0; }, waitDeadlineMs()));
    EXPECT_NEAR(lines->lineAt(0).height(), metrics.height(), 1.0);
    EXPECT_EQ(box->text(), c.textBeforeShown);
  }
}

// The face a character of text is drawn in by the box's font.
QString faceDrawing(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  return runs.isEmpty() ? QString() : runs[0].rawFont().familyName();
}

// An empty box is first painted with its own face alone (the caret needs no other); the faces
// that draw what its own face lacks come once it has been painted, or as soon as text comes.
TEST(ByteTextBoxFont, TheFallbackFacesComeWithThePaintOrTheText) {
  struct Case {
    const char* what;
    std::string textBeforeShown;
  };
  const Case cases[] = {{"empty until painted", ""}, {"text after it is polished, before it is shown", "\x93\xfa"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxInAWindow shown;
    QWidget& window = shown.window;
    ByteTextBox* box = shown.box;
    const auto hasFallbackFaces = [box] { return box->font().families().contains("Noto Sans CJK JP"); };
    box->setBoxFont(ControlFont{"DejaVu Sans", 12});
    box->setFarEastMode(true);
    if (!c.textBeforeShown.empty()) {
      // Polished (its font applied) but not painted yet, as at start before the file is read.
      window.ensurePolished();
      box->setText(c.textBeforeShown);
      // The faces come before anything is painted.
      ASSERT_TRUE(QTest::qWaitFor(hasFallbackFaces, waitDeadlineMs()));
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, waitDeadlineMs()));
    ASSERT_TRUE(QTest::qWaitFor(hasFallbackFaces, waitDeadlineMs()));
    EXPECT_EQ(box->font().families().value(0), "DejaVu Sans");
    EXPECT_EQ(faceDrawing(box->font(), QString::fromUtf8("\u65E5")), "Noto Sans CJK JP");  // 日
    EXPECT_EQ(box->text(), c.textBeforeShown);
  }
}

TEST_F(ByteTextBoxTest, FontKeepsItsPropertiesAndThaiShowsInAThaiFont) {
  const ControlFont font{"DejaVu Sans", 14, true, true, true};
  box->setBoxFont(font);
  EXPECT_EQ(box->boxFont(), font);
  EXPECT_TRUE(box->font().bold());
  EXPECT_TRUE(box->font().italic());
  EXPECT_TRUE(box->font().underline());
  EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 14);
  const QStringList thaiFaces = {"Loma", "Garuda", "Norasi", "Kinnari", "Waree", "Umpush", "Purisa",
                                 "Sawasdee", "Tlwg Typo", "Tlwg Mono", "Tlwg Typist", "Tlwg Typewriter",
                                 "Laksaman"};
  struct Case {
    QString text;
    QStringList faces;
  };
  const Case cases[] = {
      {QString::fromUtf8("\u0E01"), thaiFaces},           // ก
      {QString(QChar(0xF701)), thaiFaces},                // ิ shifted left (variant 0x81)
      {QString(QChar(0xF70F)), thaiFaces},                // ญ without its lower part (0x90)
      {QString::fromUtf8("\u65E5"), {"Noto Sans CJK JP"}},  // 日 under a Far-East font
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QTextLayout layout(c.text, box->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(c.faces.contains(runs[0].rawFont().familyName())) << runs[0].rawFont().familyName().toStdString();
    EXPECT_TRUE(runs[0].rawFont().supportsCharacter(c.text[0]));
  }
}

}  // namespace
}  // namespace koraven::platform::qt
