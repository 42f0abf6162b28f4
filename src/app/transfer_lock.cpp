// The main window's side of a text transfer: locking it, the cancel key, the button's place.
#include "app/transfer_lock.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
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

bool TransferLock::eventFilter(QObject* watched, QEvent* event) {
  // While locked the window's controls take no keys, so ESC reaches the window itself.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      QApplication::activeWindow() == &window_) {
    if (escape_) escape_();
    return true;
  }
  // Closing the editor ends the transfer too: its text must not go to whatever window is
  // active once ours has gone. (A minimised window stays: the user may be uncovering the
  // destination.)
  if (event->type() == QEvent::Hide && watched == &window_ && !window_.isMinimized() && escape_) escape_();
  return QObject::eventFilter(watched, event);
}

}  // namespace koraven::app
