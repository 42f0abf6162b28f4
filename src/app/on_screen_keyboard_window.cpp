// The on-screen keyboard window: a small modeless tool window showing one quarter of the keyboard picture.
#include "app/on_screen_keyboard_window.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "app/keyboard_art.h"
#include "app/keyboard_picture.h"
#include "app/tool_window.h"
#include "app/utf8_text.h"
#include "app/window_frame.h"
#include "input/on_screen_keys.h"
#include "platform/qt/virtual_keys.h"

namespace koraven::app {

OnScreenKeyboardWindow::OnScreenKeyboardWindow(QWidget* owner, platform::SystemServices& system,
                                               input::KeyboardWindowEvents& events)
    : QWidget(owner), system_(system), events_(events) {
  setObjectName("OnScreenKbd");
  // A click must not take the keyboard focus from the editor: the window manager would hand
  // it back only some time after the click's key had been typed into this window instead.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowDoesNotAcceptFocus);
  setWindowTitle(fromUtf8("キーボード"));
  setAccessibleName(windowTitle());
  setFixedSize(input::KeyboardClientWidth, input::KeyboardClientHeight);
  setFocusPolicy(Qt::StrongFocus);

  picture_ = new KeyboardPicture(this);
  // The picture keeps the size of the four quarters, so its keys take clicks even without a bitmap.
  picture_->setFixedSize(2 * input::QuarterWidth, 2 * input::QuarterHeight);
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture_->move(0, 0);
  picture_->installEventFilter(this);
  picture_->setAccessibleName(windowTitle());
  picture_->pressedAt = [this](QPoint at, int shiftMask) { events_.pictureClicked(at.x(), at.y(), shiftMask); };
}

bool OnScreenKeyboardWindow::loadPicture(const std::string& path, int keyboardType) {
  picture_->setKeyboardType(keyboardType);
  QImageReader reader(QString::fromStdString(path), "BMP");
  QImage image = reader.read();
  if (image.isNull()) {
    picture_->clear();
    return false;
  }
  // The file is the keyboard drawn one pixel to a pixel: enlarged, its legends and edges would
  // blur. A screen with more device pixels per pixel gets the same drawing made for them.
  if (const qreal ratio = devicePixelRatioF(); ratio != 1) image = drawKeyboard(keyboardType, ratio);
  picture_->setPixmap(QPixmap::fromImage(image));
  return true;
}

void OnScreenKeyboardWindow::movePicture(int left, int top) { picture_->move(left, top); }
int OnScreenKeyboardWindow::pictureLeft() const { return picture_->x(); }
int OnScreenKeyboardWindow::pictureTop() const { return picture_->y(); }

// The frame the window manager draws or says it will draw; without its word, one reckoned
// from the system metrics.
QSize OnScreenKeyboardWindow::outerSize() const {
  const int side = system_.systemMetric(platform::sm::CxFrame);
  const int top = system_.systemMetric(platform::sm::CyCaption) + system_.systemMetric(platform::sm::CyBorder);
  // Asking the window manager gives the window its native window; nothing else changes.
  return app::outerSize(const_cast<OnScreenKeyboardWindow&>(*this), QMargins(side, top, side, 0));
}

double OnScreenKeyboardWindow::widthTwips() const { return outerSize().width() * system_.twipsPerPixelX(); }
double OnScreenKeyboardWindow::heightTwips() const { return outerSize().height() * system_.twipsPerPixelY(); }

settings::WindowGeometry OnScreenKeyboardWindow::geometry() const {
  const QPoint corner = frameCorner(*this, askedCorner_);
  return {corner.x() * system_.twipsPerPixelX(), corner.y() * system_.twipsPerPixelY(), widthTwips(), heightTwips()};
}

void OnScreenKeyboardWindow::moveTo(double leftTwips, double topTwips) {
  askedCorner_ = moveToTwips(*this, system_, leftTwips, topTwips);
}

bool OnScreenKeyboardWindow::isVisible() const { return QWidget::isVisible() || toolWindowShowPending(*this); }

void OnScreenKeyboardWindow::showModeless(bool activate) { showToolWindow(*this, activate); }

void OnScreenKeyboardWindow::hide() { hideToolWindow(*this); }

void OnScreenKeyboardWindow::activateOwner() {
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (owner && owner->isVisible()) owner->activateWindow();
}

bool OnScreenKeyboardWindow::eventFilter(QObject* watched, QEvent* event) {
  // The second press of a quick pair comes as a double click only; it is a key press all the same.
  if (watched == picture_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    picture_->pressedAt(mouse->position().toPoint(), platform::qt::shiftMaskOf(mouse->modifiers()));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void OnScreenKeyboardWindow::keyPressEvent(QKeyEvent* event) {
  int virtualKey = platform::qt::virtualKeyOf(*event);
  int mask = platform::qt::shiftMaskOf(*event);
  events_.keyDown(virtualKey, mask);
}

void OnScreenKeyboardWindow::keyReleaseEvent(QKeyEvent* event) { events_.keyUp(platform::qt::shiftMaskOf(*event)); }

void OnScreenKeyboardWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) events_.activated();
  QWidget::changeEvent(event);
}

void OnScreenKeyboardWindow::closeEvent(QCloseEvent* event) {
  // The close box hides the window and unchecks its menu item; a close the program itself
  // asks for (the editor shutting down) goes through.
  if (event->spontaneous() && QWidget::isVisible()) {
    event->ignore();
    events_.closeClicked();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace koraven::app
