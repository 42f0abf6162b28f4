// Acting in a modal dialog of the started editor while the command that opened it waits.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace koraven::app::test {

// Starts open() (which shows a modal Dialog and returns once it is closed) and runs act in the
// dialog once it is up. A dialog that act leaves open is closed, so a failure cannot hang.
template <class Dialog>
void inModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
  bool acted = false;
  // Polls for as long as open() runs: it returns by itself when no dialog comes up, and a
  // dialog that comes up late is still found, so nothing waits on a dialog nobody closes.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (acted || !dialog || !dialog->isVisible()) return;
    acted = true;
    poll.stop();
    // The window system makes a new modal dialog the active window; the offscreen one is told.
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->done(QDialog::Rejected);
    }
  });
  poll.start();
  open();
  poll.stop();
  EXPECT_TRUE(acted) << "the dialog did not open";
}

}  // namespace koraven::app::test
