// The clipboard commands through the real editor window: menu shortcuts and items, the box's own
// editing keys as the program sends them, and the clipboard other programs see.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "../app/app_fixture.h"
#include "platform/qt/clipboard_bytes.h"
#include "platform/qt/qt_clipboard.h"
#include "support/wait_deadline.h"

namespace koraven::edit {
namespace {

using koraven::test::waitDeadlineMs;

using app::test::StartedEditor;
using program::Command;

std::string hex(const std::string& bytes) {
  std::string out;
  for (const unsigned char b : bytes) {
    static const char digits[] = "0123456789ABCDEF";
    out += {digits[b >> 4], digits[b & 15], ' '};
  }
  return out;
}

std::string clipboardBytes() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(platform::qt::kBytesMimeType)
             ? data->data(platform::qt::kBytesMimeType).toStdString()
             : std::string("(none)");
}
QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Text from another program: Unicode only.
void offerFromOutside(const QString& text) {
  auto* data = new QMimeData;
  data->setText(text);
  QGuiApplication::clipboard()->setMimeData(data);
}

void shortcut(StartedEditor& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QTest::keyClick(&editor.edit(), key, modifiers);
}

TEST(ClipboardThroughTheWindow, TheThaiCommandsByTheirShortcuts) {
  StartedEditor editor;
  platform::qt::ByteTextBox& edit = editor.edit();

  edit.setText("\xA1\x20\xA2\r\n");  // ก ข
  edit.setSelStart(0);
  edit.setSelLength(3);
  shortcut(editor, Qt::Key_K);
  EXPECT_EQ(clipboardBytes(), "\x64\x20\x2D");
  EXPECT_EQ(clipboardText(), "d -");  // Lumaset code is Latin-1 text for other programs

  edit.setText("\xBB\x81\x9B");
  edit.setSelStart(0);
  edit.setSelLength(3);
  shortcut(editor, Qt::Key_I);
  EXPECT_EQ(clipboardBytes(), "\xBB\xD4\xE8");
  EXPECT_EQ(clipboardText(), QString::fromUtf8("ปิ่"));
  EXPECT_EQ(editor.system.busyDepth, 0);
  EXPECT_GE(editor.system.busyTimes, 2);

  offerFromOutside("dh");
  edit.setText("[]");
  edit.setSelStart(1);
  shortcut(editor, Qt::Key_E);
  EXPECT_EQ(edit.text(), "[\xA1\x9C]");

  edit.setSelStart(0);
  edit.setSelLength(1);
  shortcut(editor, Qt::Key_F2, Qt::NoModifier);
  EXPECT_EQ(clipboardBytes(), "[\xA1\x9C]");
  EXPECT_EQ(clipboardText(), QString::fromUtf8("[ก\u0E49]"));  // variant codes as standard Thai
}

TEST(ClipboardThroughTheWindow, MenuItemsRunTheSameCommands) {
  StartedEditor editor;
  platform::qt::ByteTextBox& edit = editor.edit();
  edit.setText("ABC\r\n");
  edit.setSelStart(0);
  edit.setSelLength(5);
  editor.window().action(Command::CopyKeymap)->trigger();
  EXPECT_EQ(clipboardBytes(), "   \r\n");
  EXPECT_EQ(clipboardText(), "   \n");
  editor.window().action(Command::PasteKeymap)->trigger();
  EXPECT_EQ(edit.text(), "   \r\n");
  editor.window().action(Command::EditCopyAll)->trigger();
  EXPECT_EQ(clipboardBytes(), "   \r\n");
}

// The keystroke commands reach the box's own clipboard handling and undo, after snapping.
TEST(ClipboardThroughTheWindow, CutCopyPasteDeleteAndUndoSnapFirst) {
  StartedEditor editor(app::test::QuietIni, "", 0, StartedEditor::Keys::Delivered);
  platform::qt::ByteTextBox& edit = editor.edit();
  const auto waitFor = [&](const std::string& bytes) {
    return QTest::qWaitFor([&] { return edit.text() == bytes; }, waitDeadlineMs());
  };

  // Thai TrueType text: ก่ is A1 8B, ปิ่ is BB 81 9B.
  // Delete with the caret between ก and its tone mark removes ข, not the mark.
  edit.setText("\xA1\x8B\xA2\r\n");
  edit.setSelStart(1);
  shortcut(editor, Qt::Key_D);
  ASSERT_TRUE(waitFor("\xA1\x8B\r\n")) << hex(edit.text());

  // Undo brings it back.
  shortcut(editor, Qt::Key_Z);
  ASSERT_TRUE(waitFor("\xA1\x8B\xA2\r\n")) << hex(edit.text());

  // A selection ending between ป and its vowel is cut with the whole cell.
  edit.setText("\xA2\xBB\x81\x9B\r\n");
  edit.setSelStart(0);
  edit.setSelLength(2);
  shortcut(editor, Qt::Key_X);
  ASSERT_TRUE(waitFor("\r\n")) << hex(edit.text());
  EXPECT_TRUE(QTest::qWaitFor([&] { return clipboardBytes() == "\xA2\xBB\x81\x9B"; }, waitDeadlineMs()));
  EXPECT_EQ(clipboardText(), QString::fromUtf8("ขปิ่"));

  // Paste at a caret inside a cell lands after the cell.
  edit.setText("\xA1\x8B\r\n");
  edit.setSelStart(1);
  shortcut(editor, Qt::Key_V);
  ASSERT_TRUE(waitFor("\xA1\x8B\xA2\xBB\x81\x9B\r\n")) << hex(edit.text());

  edit.setSelStart(0);
  edit.setSelLength(1);
  shortcut(editor, Qt::Key_C);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clipboardBytes() == "\xA1\x8B"; }, waitDeadlineMs())) << hex(clipboardBytes());
}

TEST(ClipboardThroughTheWindow, ThaiFromAnotherProgramPastesAsThaiBytes) {
  StartedEditor editor(app::test::QuietIni, "", 0, StartedEditor::Keys::Delivered);
  platform::qt::ByteTextBox& edit = editor.edit();
  edit.setText("\r\n");
  offerFromOutside(QString::fromUtf8("ภาษา ไทย\n\uF70A"));
  shortcut(editor, Qt::Key_V);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit.textLength() > 2; }, waitDeadlineMs()));
  EXPECT_EQ(edit.text(), "\xC0\xD2\xC9\xD2 \xE4\xB7\xC2\r\n\x8B\r\n");
}

// The clipboard service itself: our exact bytes for us, each encoding's text for the others.
TEST(SystemClipboard, OffersAndReadsTextInTheEncodingAsked) {
  using platform::ClipboardText;
  platform::Clipboard& clipboard = platform::qt::systemClipboard();
  const struct {
    const char* name;
    std::string bytes;
    ClipboardText as;
    QString text;
  } offered[] = {
      {"Thai", "\xA1\x8B\r\n", ClipboardText::Thai, QString::fromUtf8("ก\u0E48\n")},
      {"Latin-1", "d\xE9\r\n", ClipboardText::Latin1, QString::fromUtf8("dé\n")},
      {"Shift-JIS", "\x82\xA0", ClipboardText::ShiftJis, QString::fromUtf8("あ")},
      {"nothing", "", ClipboardText::Thai, ""},
  };
  for (const auto& c : offered) {
    SCOPED_TRACE(c.name);
    clipboard.setBytes(c.bytes, c.as);
    EXPECT_EQ(clipboardText(), c.text);
    for (const ClipboardText as : {ClipboardText::Thai, ClipboardText::Latin1, ClipboardText::ShiftJis})
      EXPECT_EQ(clipboard.bytes(as), c.bytes);  // our own bytes come back exactly
  }

  const struct {
    const char* name;
    QString text;
    ClipboardText as;
    std::string bytes;
  } read[] = {
      {"Thai as TIS-620", QString::fromUtf8("ไทย\r\nok"), ClipboardText::Thai, "\xE4\xB7\xC2\r\nok"},
      {"Latin-1 bytes", QString::fromUtf8("dé\nx"), ClipboardText::Latin1, "d\xE9\r\nx"},
      {"beyond Latin-1", QString::fromUtf8("aไ\U0001F600"), ClipboardText::Latin1, "a??"},
      {"Japanese as Shift-JIS", QString::fromUtf8("あa"), ClipboardText::ShiftJis, "\x82\xA0" "a"},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.name);
    offerFromOutside(c.text);
    EXPECT_EQ(clipboard.bytes(c.as), c.bytes);
  }
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(clipboard.bytes(ClipboardText::Thai), "");
}

}  // namespace
}  // namespace koraven::edit
