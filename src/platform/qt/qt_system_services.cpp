// Small window-system services over QApplication, QScreen and QStyle.
#include "platform/qt/qt_system_services.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace koraven::platform::qt {

namespace {

// Answers screen and style questions from Qt at each call, with fixed fallbacks when there is no
// screen or style or the value is not positive. Only the menu bar's height is measured once and
// kept. The one state of the object is the depth of the busy pointer, which the destructor counts
// back down to 0.
constexpr double kTwipsPerInch = 1440;
constexpr double kFallbackDpi = 96;

int stylePixels(QStyle::PixelMetric metric, int fallback) {
  const int v = QApplication::style() ? QApplication::style()->pixelMetric(metric) : 0;
  return v > 0 ? v : fallback;
}

int menuBarHeight() {
  // Measured on a throwaway menu bar at the first call; being a widget, it needs the QApplication
  // to exist by then.
  static const int height = [] {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("ファイル(&F)"));
    return bar.sizeHint().height();
  }();
  return height > 0 ? height : 20;
}

double twipsPerPixel(bool horizontal) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // 96 dots an inch give 15 twips per pixel, 120 give 12.
  const double dpi = !screen ? 0 : horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return kTwipsPerInch / (dpi > 0 ? dpi : kFallbackDpi);
}

}  // namespace

QtSystemServices::~QtSystemServices() {
  while (busyDepth_ > 0) setBusyPointer(false);
}

int QtSystemServices::systemMetric(int index) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  switch (index) {
    case sm::CxScreen: return screen ? screen->geometry().width() : 0;
    case sm::CyScreen: return screen ? screen->geometry().height() : 0;
    case sm::CxVScroll: return stylePixels(QStyle::PM_ScrollBarExtent, 16);
    case sm::CyCaption: return stylePixels(QStyle::PM_TitleBarHeight, 20);
    case sm::CyMenu: return menuBarHeight();
    case sm::CyBorder: return 1;
    case sm::CxFrame:
    case sm::CyFrame: return stylePixels(QStyle::PM_DefaultFrameWidth, 4);
    default: return 0;
  }
}

double QtSystemServices::twipsPerPixelX() { return twipsPerPixel(true); }
double QtSystemServices::twipsPerPixelY() { return twipsPerPixel(false); }

void QtSystemServices::beep() { QApplication::beep(); }

void QtSystemServices::setBusyPointer(bool busy) {
  if (busy) {
    // Qt stacks override cursors, so only the outermost pair touches the stack: on, on, off, off
    // counts 1, 2, 1, 0, setting at the first and restoring at the last.
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
  }
}

void QtSystemServices::processEvents() { QCoreApplication::processEvents(); }

}  // namespace koraven::platform::qt
