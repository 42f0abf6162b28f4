// Files dragged from a file manager onto the started editor: real drag and drop events on the
// real window and edit box; real files opened through the save prompt and the Open reader.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/file_drop.h"
#include "app_fixture.h"
#include "support/temp_folder.h"
#include "support/wait_deadline.h"

namespace koraven::app::test {
namespace {

using koraven::test::TempFolder;
using koraven::test::waitDeadlineMs;

struct DropEditor : StartedEditor {
  DropEditor() {
    app->setEditorStarter([this](const std::vector<std::string>& names) { started.insert(started.end(), names.begin(), names.end()); });
  }

  // Drags data over target at point, as a file manager offering to copy or move, and drops it
  // there. Returns the action the drop was accepted with, IgnoreAction when it was not.
  Qt::DropAction drop(QWidget& target, QMimeData* data, QPoint at = QPoint(20, 20)) {
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    QDropEvent dropped(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
  }
  Qt::DropAction dropFiles(QWidget& target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return drop(target, &data);
  }
  QWidget& editBox() { return *edit().viewport(); }
  bool opened(const std::string& caption) {
    return QTest::qWaitFor([&] { return window().caption() == caption; }, waitDeadlineMs());
  }

  std::vector<std::string> started;
};

QUrl fileUrl(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

TEST(FileDrop, AFileDroppedOnTheEditBoxOrTheToolBarOpensAsACopy) {
  TempFolder folder;
  const std::string memo = folder.write("memo.txt", "\xA1\xA2\r\n");
  const std::string other = folder.write("other.txt", "abc\r\n");
  DropEditor editor;
  // Copied, never moved: the file manager keeps its file.
  EXPECT_EQ(editor.dropFiles(editor.editBox(), {fileUrl(memo)}), Qt::CopyAction);
  ASSERT_TRUE(editor.opened("Koraven - MEMO.TXT"));
  EXPECT_EQ(editor.edit().text(), "\xA1\xA2\r\n");
  EXPECT_FALSE(editor.app->document().modified());
  EXPECT_EQ(TempFolder::read(memo), "\xA1\xA2\r\n");
  EXPECT_TRUE(editor.messages.shown.empty());

  EXPECT_EQ(editor.dropFiles(editor.window(), {fileUrl(other)}), Qt::CopyAction);  // on the tool bar's panel
  ASSERT_TRUE(editor.opened("Koraven - OTHER.TXT"));
  EXPECT_EQ(editor.edit().text(), "abc\r\n");
  EXPECT_TRUE(editor.started.empty());
}

// A modified document is asked about first, as by Open; Cancel keeps it and drops the drop.
TEST(FileDrop, TheSavePromptComesFirstAndItsCancelKeepsTheDocument) {
  TempFolder folder;
  const std::string memo = folder.write("memo.txt", "new\r\n");
  const std::string more = folder.write("more.txt", "more\r\n");
  DropEditor editor;
  QTest::keyClicks(&editor.edit(), "typed");
  ASSERT_TRUE(editor.app->document().modified());
  editor.messages.answers = {platform::mb::IdCancel};
  editor.dropFiles(editor.editBox(), {fileUrl(memo), fileUrl(more)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.messages.shown.empty(); }, waitDeadlineMs()));
  QTest::qWait(0);
  EXPECT_NE(editor.messages.shown[0].text.find("保存しますか"), std::string::npos) << editor.messages.shown[0].text;
  EXPECT_EQ(editor.window().caption(), "Koraven - (無題)");
  EXPECT_TRUE(editor.app->document().modified());
  EXPECT_TRUE(editor.started.empty());

  editor.messages.answers = {platform::mb::IdNo};
  editor.dropFiles(editor.editBox(), {fileUrl(memo)});
  ASSERT_TRUE(editor.opened("Koraven - MEMO.TXT"));
  EXPECT_EQ(editor.edit().text(), "new\r\n");
}

// Several files: the first here, each further one in an editor of its own, in the order dropped.
TEST(FileDrop, SeveralFilesOpenTheFirstHereAndTheOthersInEditorsOfTheirOwn) {
  TempFolder folder;
  const std::string a = folder.write("a.txt", "a\r\n"), b = folder.write("b c.txt", "b\r\n"),
                    c = folder.write("c.txt", "c\r\n");
  DropEditor editor;
  editor.dropFiles(editor.editBox(), {fileUrl(a), fileUrl(b), fileUrl(c)});
  ASSERT_TRUE(editor.opened("Koraven - A.TXT"));
  EXPECT_EQ(editor.started, (std::vector<std::string>{b, c}));
}

// Only files on this computer open: an address elsewhere is refused with a message that names it,
// and the files dropped with it still open.
TEST(FileDrop, AddressesOfOtherComputersAreRefusedWithAMessage) {
  TempFolder folder;
  const std::string memo = folder.write("memo.txt", "m\r\n");
  DropEditor editor;
  editor.dropFiles(editor.editBox(), {QUrl("https://example.com/notes.txt"), QUrl("file://server/share/x.txt")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.messages.shown.empty(); }, waitDeadlineMs()));
  EXPECT_EQ(editor.messages.shown[0].text,
            "次の項目はこのコンピューター上のファイルではないため、開けません。\n\n"
            "https://example.com/notes.txt\nfile://server/share/x.txt");
  EXPECT_EQ(editor.messages.shown[0].flags, platform::mb::Ok | platform::mb::IconExclamation);
  QTest::qWait(0);
  EXPECT_EQ(editor.window().caption(), "Koraven - (無題)");

  editor.messages.shown.clear();
  editor.dropFiles(editor.editBox(), {QUrl("sftp://host/doc.txt"), fileUrl(memo)});
  ASSERT_TRUE(editor.opened("Koraven - MEMO.TXT"));
  ASSERT_EQ(editor.messages.shown.size(), 1u);
  EXPECT_NE(editor.messages.shown[0].text.find("sftp://host/doc.txt"), std::string::npos);
}

TEST(FileDrop, ThisComputersOwnAddressesAreFiles) {
  const DroppedItems items = droppedItems({QUrl("file:///tmp/a%20b.txt"), QUrl("file://localhost/tmp/c.txt"),
                                           QUrl("file://" + QSysInfo::machineHostName() + "/tmp/d.txt"),
                                           QUrl::fromLocalFile(QString::fromUtf8("/tmp/บันทึก.txt"))});
  EXPECT_EQ(items.files, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/c.txt", "/tmp/d.txt", "/tmp/บันทึก.txt"}));
  EXPECT_TRUE(items.refused.empty());
}

// Dragged text is no file: the edit box takes it as it always did.
TEST(FileDrop, DraggedTextStaysTheEditBoxs) {
  DropEditor editor;
  QMimeData text;
  text.setText("dragged");
  EXPECT_NE(editor.drop(editor.editBox(), &text, QPoint(5, 5)), Qt::IgnoreAction);
  QTest::qWait(0);
  EXPECT_NE(editor.edit().text().find("dragged"), std::string::npos) << editor.edit().text();
  EXPECT_EQ(editor.window().caption(), "Koraven - (無題)");
}

}  // namespace
}  // namespace koraven::app::test
