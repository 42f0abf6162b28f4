// Many changes made as one edit of the byte text box (what Replace All does): a real shown box,
// undone with the real key, compared with a box that was given the changed text whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "platform/qt/byte_text_box.h"
#include "support/wait_deadline.h"
#include "wide_length_rule.h"

namespace koraven::platform::qt {
namespace {

using koraven::test::waitDeadlineMs;

struct Change {
  int start, length;
  std::string bytes;
};

std::string changed(std::string text, const std::vector<Change>& changes) {
  for (auto c = changes.rbegin(); c != changes.rend(); ++c)
    text.replace(static_cast<std::size_t>(c->start), static_cast<std::size_t>(c->length), c->bytes);
  return text;
}

std::vector<TextChange> textChanges(const std::vector<Change>& changes) {
  std::vector<TextChange> out;
  for (const Change& c : changes) out.push_back({.start = c.start, .length = c.length, .bytes = c.bytes});
  return out;
}

using platform::test::wideRule;

class ByteTextBoxChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.resize(300, 200);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, waitDeadlineMs()));
    box.setFocus();
    fresh.resize(300, 200);
  }
  // What the box shows for bytes given whole.
  QString shownWhole(const std::string& bytes) {
    fresh.setFarEastMode(box.farEastMode());
    fresh.setText(bytes);
    return fresh.toPlainText();
  }

  ByteTextBox box;
  ByteTextBox fresh;
};

// ก ิ ่ ง  ข ี ้  ก ิ น CR LF ก ิ ่ ง: Thai cells of a consonant and its marks.
const std::string Thai = "\xA1\xD4\xE8\xA7 \xA2\xD5\xE9 \xA1\xD4\xB9\r\n\xA1\xD4\xE8\xA7";

TEST_F(ByteTextBoxChangesTest, ChangesAreTheTextGivenWholeAndOneUndoTakesThemBack) {
  const struct {
    const char* name;
    bool farEast;
    std::string text;
    std::vector<Change> changes;
  } cases[] = {
      {"a consonant and its vowel by a bare consonant", false, Thai,
       {{0, 2, "\xBB"}, {9, 2, "\xBB"}, {15, 2, "\xBB"}}},
      {"a tone mark left out of its cells", false, Thai, {{2, 1, ""}, {17, 1, ""}}},
      {"a consonant by a consonant with a vowel of its own", false, Thai,
       {{0, 1, "\xA4\xD3"}, {9, 1, "\xA4\xD3"}, {15, 1, "\xA4\xD3"}}},
      {"marks of another cell", false, Thai, {{6, 2, "\xD6\xE8"}}},
      {"spaces by line breaks, the line break by nothing", false, Thai, {{4, 1, "\r\n"}, {8, 1, "\r\n"}, {12, 2, ""}}},
      {"many close together on a line", false, "abababab\r\nab", {{0, 1, "xyz"}, {2, 1, ""}, {4, 1, "q"}, {6, 1, "xyz"}, {10, 1, "Z"}}},
      {"touching", false, "aaaa", {{0, 2, "b"}, {2, 2, "cc"}}},
      {"the first and the last byte", false, "abc\r\ndef", {{0, 1, "XY"}, {7, 1, "\r\n"}}},
      {"across a line break", false, "ab\r\ncd\r\nef", {{1, 4, "-"}, {6, 3, "+\r\n"}}},
      {"CR of a line break by a letter", false, "a\r\nb", {{1, 1, "X"}}},
      {"LF of a line break by a letter", false, "a\r\nb", {{2, 1, "X"}}},
      {"what stood between CR and LF left out", false, "a\rX\nb", {{2, 1, ""}}},
      {"a replacement ending in CR before an LF", false, "ab\ncd", {{1, 1, "\r"}}},
      {"a replacement beginning with LF after a CR", false, "a\rbc", {{2, 1, "\n"}}},
      {"Far-East: a lead byte comes to stand before its trail", true, "\x82 \xA0", {{1, 1, ""}}},
      {"Far-East: a replacement ending in a lead byte", true, "ab\xA0", {{1, 1, "\x82"}}},
      {"Far-East: inside a double-byte character", true, "\x82\xA0\x82\xA0", {{1, 1, "\xA2"}, {2, 1, "\x83"}}},
      {"Far-East: lead bytes in a row, paired among themselves", true, "aaaa\xA0",
       {{0, 1, "\x82"}, {1, 1, "\x82"}, {2, 1, "\x82"}, {3, 1, "\x82"}}},
      {"Far-East: lead bytes in a row, the last paired with what follows", true, "aaa\xA0",
       {{0, 1, "\x82"}, {1, 1, "\x82"}, {2, 1, "\x82"}}},
      {"Far-East: Thai and Japanese", true, "\x82\xA0" + Thai, {{2, 2, "\x82\xA2"}, {11, 1, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    box.setFarEastMode(c.farEast);
    box.setFileLengthRule(wideRule());
    box.setText(c.text);
    const QString shownBefore = box.toPlainText();
    const std::string after = changed(c.text, c.changes);
    const int caret = static_cast<int>(after.size());  // a place between characters in every case
    QSignalSpy changes(&box, &ByteTextBox::textBytesChanged);

    EXPECT_TRUE(box.replaceEach(textChanges(c.changes), caret));
    EXPECT_EQ(box.text(), after);
    EXPECT_EQ(box.toPlainText(), shownWhole(after));
    EXPECT_EQ(box.selStart(), caret);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(box.fileLength(), 3 + textLengthByRule(wideRule(), after));

    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(box.toPlainText(), shownBefore);
    EXPECT_EQ(box.fileLength(), 3 + textLengthByRule(wideRule(), c.text));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);  // nothing before the text was given
    EXPECT_EQ(box.text(), c.text);
  }
}

// All of them or none: the file length rule weighs them together, as one change.
TEST_F(ByteTextBoxChangesTest, ChangesPastTheLimitAreRefusedWhole) {
  box.setText("ab ab ab");  // 3 + 8
  box.setFileLengthRule(wideRule(12));
  box.setSelStart(1);
  QSignalSpy changes(&box, &ByteTextBox::textBytesChanged);
  const std::vector<Change> grow = {{0, 2, "\xA1"}, {3, 2, "\xA1"}, {6, 2, "\xA1"}};  // 3 + 11
  EXPECT_FALSE(box.replaceEach(textChanges(grow), 0));
  EXPECT_EQ(box.text(), "ab ab ab");
  EXPECT_EQ(box.selStart(), 1);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(box.document()->isUndoAvailable());

  const std::vector<Change> atLimit = {{0, 2, "\xA1"}, {3, 2, "\xA1"}, {6, 2, "x"}};  // 3 + 9
  EXPECT_TRUE(box.replaceEach(textChanges(atLimit), 0));
  EXPECT_EQ(box.text(), "\xA1 \xA1 x");
  EXPECT_EQ(box.fileLength(), 12);
}

// A text too long already may still become shorter, though not by enough to fit.
TEST_F(ByteTextBoxChangesTest, ATextTooLongAlreadyMayShrink) {
  box.setText("\xA1\xA1\xA1\xA1");  // 3 + 12
  box.setFileLengthRule(wideRule(10));
  EXPECT_TRUE(box.replaceEach(textChanges({{0, 1, "a"}}), 1));
  EXPECT_EQ(box.fileLength(), 13);
  EXPECT_FALSE(box.replaceEach(textChanges({{0, 1, "abcd"}}), 1));
  EXPECT_EQ(box.text(), "a\xA1\xA1\xA1");
}

// The caret far below the view, after changes on every line: the view comes to show it where
// Qt's own edit box puts a caret moved there, and as far back at the top.
TEST_F(ByteTextBoxChangesTest, TheViewFollowsTheCaretAfterManyChanges) {
  std::string text;
  for (int line = 0; line < 400; ++line) text += "ab ab ab ab\r\n";
  std::vector<Change> all;
  for (std::size_t at = text.find("ab"); at != std::string::npos; at = text.find("ab", at + 2))
    all.push_back({static_cast<int>(at), 2, "\xA1\xD4\xE8"});
  const std::string after = changed(text, all);
  box.setText(text);
  QApplication::processEvents();
  ASSERT_TRUE(box.replaceEach(textChanges(all), static_cast<int>(after.size()) - 2));
  QApplication::processEvents();

  QPlainTextEdit qt;
  qt.setFont(box.font());
  qt.setLineWrapMode(box.lineWrapMode());
  qt.setWordWrapMode(box.wordWrapMode());
  qt.setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
  qt.setHorizontalScrollBarPolicy(box.horizontalScrollBarPolicy());
  qt.resize(box.size());
  qt.setPlainText(box.toPlainText());
  qt.show();
  QApplication::processEvents();
  const auto moveTo = [&](int position) {
    QTextCursor c(qt.document());
    c.setPosition(position);
    qt.setTextCursor(c);
    qt.ensureCursorVisible();
    QApplication::processEvents();
  };
  moveTo(box.textCursor().position());
  EXPECT_GT(box.verticalScrollBar()->value(), 0);
  EXPECT_EQ(box.verticalScrollBar()->value(), qt.verticalScrollBar()->value());
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));

  // Far above, inside a long line that wraps: its own line at the top, not the line's first.
  const int inLongLine = static_cast<int>(after.find("\r\n", after.size() / 3)) - 3;
  ASSERT_TRUE(box.replaceEach(textChanges({{inLongLine, 2, std::string(600, 'w') + " " + std::string(600, 'w')}}), 0));
  qt.setPlainText(box.toPlainText());
  QApplication::processEvents();
  box.setSelStart(box.textLength());
  moveTo(qt.document()->characterCount() - 1);
  box.setSelStart(static_cast<int>(box.text().find("\r\n", inLongLine)) - 2);
  moveTo(box.textCursor().position());
  EXPECT_EQ(box.verticalScrollBar()->value(), qt.verticalScrollBar()->value());
  EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect()));

  box.setSelStart(0);
  moveTo(0);
  EXPECT_EQ(box.verticalScrollBar()->value(), 0);
  EXPECT_EQ(box.verticalScrollBar()->value(), qt.verticalScrollBar()->value());
}

}  // namespace
}  // namespace koraven::platform::qt
