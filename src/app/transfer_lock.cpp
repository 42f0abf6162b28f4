// The main window's side of a text transfer: locking it, the cancel key, the button's place.
#include "app/transfer_lock.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>

#include "app/main_window.h"
#include "app/picture_button.h"
#include "app/utf8_text.h"

namespace koraven::app {

namespace {

// The tool windows that follow the editor window and are locked with it.
bool isToolWindow(const QWidget* w) {
  return w->objectName() == QLatin1String("SearchDialog") || w->objectName() == QLatin1String("OnScreenKbd");
}

}  // namespace

TransferLock::TransferLock(MainWindow& window) : window_(window) {}

TransferLock::~TransferLock() {
  if (locked_ && qApp) qApp->removeEventFilter(this);
}

platform::WindowId TransferLock::windowId() { return static_cast<platform::WindowId>(window_.winId()); }

void TransferLock::enableAll(bool enabled) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (isToolWindow(w)) w->setEnabled(enabled);
  for (std::size_t m = 0; m < program::MenuCount; ++m) window_.menu(static_cast<program::Menu>(m))->menuAction()->setEnabled(enabled);
  for (std::size_t c = 0; c < program::CommandCount; ++c) window_.action(static_cast<program::Command>(c))->setEnabled(enabled);
  for (QObject* child : window_.clientArea()->children())
    if (child->isWidgetType()) static_cast<QWidget*>(child)->setEnabled(enabled);
}

void TransferLock::lockForTransfer() {
  enableAll(false);
  window_.menu(program::Menu::Edit)->menuAction()->setEnabled(true);
  window_.action(program::Command::EditTransfer)->setEnabled(true);
  window_.button(program::ToolButton::TransferButton)->setEnabled(true);
  if (!locked_) qApp->installEventFilter(this);
  locked_ = true;
}

void TransferLock::unlockAfterTransfer() {
  if (locked_) qApp->removeEventFilter(this);
  locked_ = false;
  enableAll(true);
  // Disabling the edit box took the keyboard focus from it.
  window_.editArea()->setFocus();
}

std::string TransferLock::transferItemCaption() {
  return window_.action(program::Command::EditTransfer)->text().toStdString();
}

void TransferLock::setTransferItemCaption(const std::string& caption) {
  window_.action(program::Command::EditTransfer)->setText(fromUtf8(caption));
}

void TransferLock::setHelpContext(int topic) { window_.setProperty("helpContext", topic); }

std::pair<int, int> TransferLock::transferButtonCentre() {
  const PictureButton* button = window_.button(program::ToolButton::TransferButton);
  const QPoint centre = button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2));
  return {centre.x(), centre.y()};
}

bool TransferLock::pointerOnTransferButton() {
  const PictureButton* button = window_.button(program::ToolButton::TransferButton);
  return button->isVisible() && button->rect().contains(button->mapFromGlobal(QCursor::pos()));
}

bool TransferLock::eventFilter(QObject* watched, QEvent* event) {
  const auto cancel = [this] {
    if (cancel_) cancel_();
    return true;
  };
  // While locked the window's controls take no keys, so ESC reaches the window itself; a tool
  // window of ours the user clicked meanwhile takes it too.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    const QWidget* active = QApplication::activeWindow();
    if (active == &window_ || (active && isToolWindow(active))) return cancel();
  }
  // The transfer button cancels on its press; the press is taken here, so its release, whenever
  // it comes, clicks nothing.
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      watched == window_.button(program::ToolButton::TransferButton) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    return cancel();
  // Closing the editor ends the transfer too: its text must not go to whatever window is
  // active once ours has gone. (A minimised window stays: the user may be uncovering the
  // destination.)
  if (event->type() == QEvent::Hide && watched == &window_ && !window_.isMinimized()) cancel();
  return QObject::eventFilter(watched, event);
}

}  // namespace koraven::app
