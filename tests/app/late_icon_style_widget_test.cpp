// The menu bar's overflow button under the application's style: its picture is the one the
// style draws, read only once it is wanted.
#include "app/late_icon_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "support/wait_deadline.h"

namespace koraven::app {
namespace {

using koraven::test::waitDeadlineMs;

// The application's style for the length of a test, and the one before it back afterwards.
class StyleScope {
 public:
  explicit StyleScope(QStyle* style) : before_(QApplication::style()->name()) { QApplication::setStyle(style); }
  ~StyleScope() { QApplication::setStyle(before_); }

 private:
  QString before_;
};

QImage pictureOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(LateIconStyle, ANarrowWindowsMenuBarShowsTheStylesOverflowPicture) {
  const QString base = QApplication::style()->name();
  StyleScope scope(new LateIconStyle(QStyleFactory::create(base)));
  QMainWindow window;
  for (const char* title : {"ファイル(&F)", "編集(&E)", "検索(&S)", "オプション(&O)", "ヘルプ(&H)"})
    window.menuBar()->addMenu(QString::fromUtf8(title))->addAction("item");
  window.resize(60, 120);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, waitDeadlineMs()));
  QToolButton* overflow = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (auto* button : window.menuBar()->findChildren<QToolButton*>())
          if (button->isVisible()) overflow = button;
        return overflow != nullptr;
      },
      waitDeadlineMs()))
      << "a menu bar too narrow for its menus shows its overflow button";
  ASSERT_FALSE(overflow->icon().isNull());
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(base));
  const QIcon expected = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, window.menuBar());
  EXPECT_EQ(pictureOf(overflow->icon()), pictureOf(expected));
  EXPECT_EQ(overflow->icon().actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16)));
  // A copy of the icon (the button keeps one) is the same picture.
  const QIcon copy = overflow->icon();
  EXPECT_EQ(pictureOf(copy), pictureOf(expected));
}

TEST(LateIconStyle, OtherPicturesAreTheBaseStyles) {
  const QString base = QApplication::style()->name();
  LateIconStyle late(QStyleFactory::create(base));
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(base));
  for (const auto icon : {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowDown}) {
    SCOPED_TRACE(int(icon));
    EXPECT_EQ(pictureOf(late.standardIcon(icon)), pictureOf(plain->standardIcon(icon)));
  }
}

}  // namespace
}  // namespace koraven::app
