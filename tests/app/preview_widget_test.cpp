// The print preview in the real editor: opened from the tool bar, paged with the keys, zoomed
// from its menu, closed with Esc; the sheet shows the text and the light grey frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "app/app_fixture.h"
#include "app/modal_dialog.h"
#include "app/picture_button.h"
#include "app/preview_dialog.h"
#include "app/preview_fixture.h"

namespace koraven::app {
namespace {

using test::StartedEditor;

void pageLayout(settings::Settings& s) {
  test::firstStartPageLayout(s);
  s.previewZoom = 0.25f;
}

// Lets the preview draw until its caption is caption.
bool waitForCaption(QWidget& window, const QString& caption) {
  QDeadlineTimer deadline(5000);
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

}  // namespace
}  // namespace koraven::app
