// The Help buttons of the modal dialogs: F1 to the dialog, as if the user had pressed it there.
#include "app/send_help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace koraven::app {

void sendHelpKey(QWidget& dialog) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != &dialog) target = &dialog;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace koraven::app
