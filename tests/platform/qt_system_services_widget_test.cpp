// Metrics, twips, the busy pointer and event processing on the real (offscreen) application.
#include "platform/qt/qt_system_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace koraven::platform::qt {
namespace {

// Holds QtSystemServices against what Qt itself reports, so the expected metrics and twips follow
// the screen and style in use. The pointer tests share the application's one stack of override
// cursors, and each must leave it empty for the next. The helper answers the arrow for an empty
// stack, so emptiness is checked on the null pointer instead.
Qt::CursorShape overrideShape() {
  return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST(QtSystemServices, MetricsComeFromTheScreenAndTheStyle) {
  QtSystemServices services;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(services.systemMetric(sm::CxScreen), screen.width());
  EXPECT_EQ(services.systemMetric(sm::CyScreen), screen.height());
  EXPECT_EQ(services.systemMetric(sm::CxVScroll), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  // These get a range, 1 to 99, rather than an exact value; 0 is refused because it is also the
  // answer to an unknown index, as for 999 below.
  for (int index : {sm::CxFrame, sm::CyFrame, sm::CyCaption, sm::CyMenu, sm::CyBorder}) {
    SCOPED_TRACE(index);
    EXPECT_GT(services.systemMetric(index), 0);
    EXPECT_LT(services.systemMetric(index), 100);
  }
  EXPECT_EQ(services.systemMetric(sm::CxFrame), services.systemMetric(sm::CyFrame));
  EXPECT_EQ(services.systemMetric(999), 0);
}

TEST(QtSystemServices, TwipsPerPixelFollowTheLogicalDpi) {
  QtSystemServices services;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // An inch is 1440 twips, so at 96 dots per inch a pixel is 1440 / 96 = 15 twips.
  EXPECT_DOUBLE_EQ(services.twipsPerPixelX(), 1440 / screen->logicalDotsPerInchX());
  EXPECT_DOUBLE_EQ(services.twipsPerPixelY(), 1440 / screen->logicalDotsPerInchY());
}

TEST(QtSystemServices, BusyPointerNestsAndLeavesOthersPointersAlone) {
  QtSystemServices services;
  services.setBusyPointer(true);
  services.setBusyPointer(true);
  EXPECT_EQ(overrideShape(), Qt::WaitCursor);
  services.setBusyPointer(false);
  EXPECT_EQ(overrideShape(), Qt::WaitCursor);  // the outer scope is still busy
  services.setBusyPointer(false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  QApplication::setOverrideCursor(Qt::CrossCursor);
  // With no busy scope open, this must not pop the cross, which the services did not push.
  services.setBusyPointer(false);  // unmatched
  EXPECT_EQ(overrideShape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
}

TEST(QtSystemServices, BusyPointerEndsWithTheServices) {
  {
    QtSystemServices services;
    BusyPointer outer(services);
    // Still on when the block ends: outer is destroyed first, then services, which must take back
    // what remains.
    services.setBusyPointer(true);  // left on by a failed operation
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtSystemServices, ProcessEventsRunsQueuedWork) {
  QtSystemServices services;
  bool ran = false;
  // Even at 0 ms the call waits for the event loop, so ran stays false until processEvents.
  QTimer::singleShot(0, qApp, [&] { ran = true; });
  services.processEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace koraven::platform::qt
