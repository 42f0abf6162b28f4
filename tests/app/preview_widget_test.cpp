// The print preview in the real editor: opened from the tool bar, paged with the keys, zoomed
// from its menu, closed with Esc; the sheet shows the text and the light grey frame.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QScreen>
#include <QTest>

#include "app/app_fixture.h"
#include "app/modal_dialog.h"
#include "app/other_dialog.h"
#include "app/picture_button.h"
#include "app/preview_dialog.h"
#include "app/preview_fixture.h"
#include "support/event_count.h"
#include "support/wait_deadline.h"

namespace koraven::app {
namespace {

using koraven::test::waitDeadlineMs;

using test::StartedEditor;

void pageLayout(settings::Settings& s) {
  test::firstStartPageLayout(s);
  s.previewZoom = 0.25f;
}

// Lets the preview draw until its caption is caption.
bool waitForCaption(QWidget& window, const QString& caption) {
  QDeadlineTimer deadline(waitDeadlineMs());
  while (window.windowTitle() != caption && !deadline.hasExpired()) QTest::qWait(5);
  if (window.windowTitle() != caption) ADD_FAILURE() << window.windowTitle().toStdString();
  return window.windowTitle() == caption;
}

std::string threePages() {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "\xC0\xD2\xC9\xD2\xE4\xB7\xC2 line " + std::to_string(i + 1) + "\r\n";
  return text;
}

int darkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  return dark;
}

TEST(PrintPreviewWindow, PagesWithTheKeysAndClosesWithEsc) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(threePages());
  test::inModalDialog<PreviewDialog>(
      [&] { QTest::mouseClick(editor.window().button(program::ToolButton::PreviewButton), Qt::LeftButton); },
      [&](PreviewDialog& p) {
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 1")));
        EXPECT_FALSE(p.pageAction(print::PageCommand::Previous)->isEnabled());
        EXPECT_TRUE(p.pageAction(print::PageCommand::Next)->isEnabled());
        EXPECT_TRUE(p.zoomAction(0)->isChecked());
        EXPECT_FALSE(p.stopAction()->isVisible());
        const QImage first = p.sheetView()->grab().toImage();
        EXPECT_GT(darkPixels(first), 100);  // the text is on the sheet
        // At a quarter the window fits the sheet and its border.
        EXPECT_GT(p.width(), p.sheetView()->width());
        EXPECT_GT(p.height(), p.sheetView()->height());
        QTest::keyClick(&p, Qt::Key_PageDown);
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 2")));
        QTest::keyClick(&p, Qt::Key_PageDown, Qt::ControlModifier);
        // The fake printer's lines of 14 points: 52 on a page, three pages.
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 3")));
        EXPECT_FALSE(p.pageAction(print::PageCommand::Last)->isEnabled());
        EXPECT_FALSE(p.pageAction(print::PageCommand::Next)->isEnabled());
        EXPECT_TRUE(p.pageAction(print::PageCommand::First)->isEnabled());
        QTest::keyClick(&p, Qt::Key_PageUp, Qt::ControlModifier);
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 1")));
        QTest::keyClick(&p, Qt::Key_F1);
        ASSERT_FALSE(editor.help.calls.empty());
        EXPECT_EQ(editor.help.calls.back().command, platform::help::Context);
        EXPECT_EQ(editor.help.calls.back().data, 9);
        QTest::keyClick(&p, Qt::Key_Escape);
        EXPECT_FALSE(p.isVisible());
      });
}

using koraven::test::EventCount;

// The events are let through after every line of a page drawn: the sheet and the caption's
// percentage follow the drawing, yet neither is repainted once a line; the finished page and
// its caption show as soon as the drawing ends.
TEST(PrintPreviewWindow, APageTurnShowsTheNewPageWithoutARepaintForEachLine) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(threePages());
  test::inModalDialog<PreviewDialog>(
      [&] { editor.app->commands().run(program::Command::FilePrintPreview); },
      [&](PreviewDialog& p) {
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 1")));
        // Only from here: events let through while the first page is drawn could run this very
        // function inside that drawing, which would then wait on itself.
        editor.system.onProcessEvents = [] { QCoreApplication::processEvents(); };
        const QImage first = p.sheetView()->grab().toImage();
        EventCount sheetPaints(p.sheetView(), QEvent::Paint), titles(&p, QEvent::WindowTitleChange);
        QTest::keyClick(&p, Qt::Key_PageDown);
        // Drawn within the key press; the caption already names the page.
        EXPECT_EQ(p.windowTitle(), QString::fromUtf8("印刷プレビュー : ページ 2"));
        QDeadlineTimer deadline(waitDeadlineMs());
        while (sheetPaints.count == 0 && !deadline.hasExpired()) QTest::qWait(5);
        EXPECT_GE(sheetPaints.count, 1);
        // 52 lines on the page.
        EXPECT_LT(sheetPaints.count * 4, 52) << sheetPaints.count;
        EXPECT_LT(titles.count * 4, 52) << titles.count;
        const QImage second = p.sheetView()->grab().toImage();
        EXPECT_GT(darkPixels(second), 100);
        EXPECT_NE(second, first);
        QTest::keyClick(&p, Qt::Key_Escape);
      });
  editor.system.onProcessEvents = nullptr;
}

TEST(PrintPreviewWindow, AZoomFromTheMenuReopensItLargerOnTheSamePage) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(threePages());
  int quarterWidth = 0, halfWidth = 0;
  bool reopened = false;
  test::inModalDialog<PreviewDialog>(
      [&] { editor.app->commands().run(program::Command::FilePrintPreview); },
      [&](PreviewDialog& p) {
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 1")));
        QTest::keyClick(&p, Qt::Key_PageDown);
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 2")));
        quarterWidth = p.sheetView()->width();
        // The window opens again at the new zoom, on page 2.
        test::whenPreviewShows("印刷プレビュー : ページ 2", [&](PreviewDialog& again) {
          reopened = true;
          halfWidth = again.sheetView()->width();
          EXPECT_TRUE(again.zoomAction(1)->isChecked());
          // Never larger than the screen.
          const QSize screen = again.screen()->availableGeometry().size();
          EXPECT_LE(again.width(), screen.width());
          EXPECT_LE(again.height(), screen.height());
          QTest::keyClick(&again, Qt::Key_Escape);
        });
        p.zoomAction(1)->trigger();
        EXPECT_FALSE(p.isVisible());
      });
  EXPECT_TRUE(reopened);
  EXPECT_EQ(editor.app->settings().previewZoom, 0.5f);
  EXPECT_NEAR(halfWidth, 2 * quarterWidth, 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Once the page-number dialog is up, acts in it as the window system would have it: the
// dialog is the active window, so typed keys go to its focused box.
void whenPageNumberDialogShows(std::function<void(OtherDialog&)> act) {
  auto deadline = std::make_shared<QDeadlineTimer>(waitDeadlineMs());
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [deadline, poll, act] {
    auto* dialog = qobject_cast<OtherDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (!deadline->hasExpired()) QTimer::singleShot(10, *poll);
      else ADD_FAILURE() << "no page-number dialog";
      return;
    }
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the page-number dialog is still open";
      dialog->reject();
    }
  };
  QTimer::singleShot(0, *poll);
}

// The number box has the focus with its text selected; the message is read-only and shows
// every one of its lines.
void expectNumberBoxReady(OtherDialog& d, const QString& number) {
  EXPECT_EQ(QApplication::focusWidget(), d.text2());
  // Named for assistive technology, since no label stands beside it.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(d.text2())->text(QAccessible::Name), QString::fromUtf8("ページ番号"));
  EXPECT_EQ(d.text2()->text(), number);
  EXPECT_EQ(d.text2()->selectedText(), number);
  EXPECT_TRUE(d.text1()->isReadOnly());
  EXPECT_EQ(d.text1()->focusPolicy(), Qt::NoFocus);
  const int lines = d.text1()->toPlainText().count(QLatin1Char('\n')) + 1;
  EXPECT_EQ(lines, 5);
  // The last line lies wholly inside the message box.
  QTextCursor end = d.text1()->textCursor();
  end.movePosition(QTextCursor::End);
  const QRect last = d.text1()->cursorRect(end);
  EXPECT_GT(last.top(), 0);
  EXPECT_LE(last.bottom(), d.text1()->viewport()->height()) << d.text1()->height();
  // Nothing of the dialog lies under the message or outside the dialog.
  for (QWidget* w : {static_cast<QWidget*>(d.text2()), static_cast<QWidget*>(d.okButton()),
                     static_cast<QWidget*>(d.cancelButton())}) {
    EXPECT_GE(w->y(), d.text1()->geometry().bottom());
    EXPECT_LE(w->geometry().bottom(), d.height());
  }
}

TEST(PrintPreviewWindow, F5TakesTheTypedPageNumberAndKeepsTheFocusInTheNumberBox) {
  StartedEditor editor;
  pageLayout(editor.app->settings());
  editor.edit().setText(threePages());
  test::inModalDialog<PreviewDialog>(
      [&] { editor.app->commands().run(program::Command::FilePrintPreview); },
      [&](PreviewDialog& p) {
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 1")));
        whenPageNumberDialogShows([&](OtherDialog& d) {
          expectNumberBoxReady(d, QStringLiteral("1"));
          QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          EXPECT_TRUE(d.text1()->toPlainText().startsWith(QString::fromUtf8("プレビューする")));
        });
        QTest::keyClick(&p, Qt::Key_F5);
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 3")));

        // A number the dialog refuses: the message, then the dialog again, ready for another.
        int opened = 0;
        std::function<void(OtherDialog&)> answer = [&](OtherDialog& d) {
          ++opened;
          if (opened == 1) {
            expectNumberBoxReady(d, QStringLiteral("3"));
            whenPageNumberDialogShows(answer);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return;
          }
          expectNumberBoxReady(d, QStringLiteral("1000"));
          QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        whenPageNumberDialogShows(answer);
        QTest::keyClick(&p, Qt::Key_F5);
        ASSERT_TRUE(waitForCaption(p, QString::fromUtf8("印刷プレビュー : ページ 2")));
        EXPECT_EQ(opened, 2);
        ASSERT_FALSE(editor.messages.shown.empty());
        EXPECT_EQ(editor.messages.shown.back().text, "ページ番号の値が不正です。");
        QTest::keyClick(&p, Qt::Key_Escape);
      });
}

}  // namespace
}  // namespace koraven::app
