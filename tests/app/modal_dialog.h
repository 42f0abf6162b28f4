// Acting in a modal dialog of the started editor while the command that opened it waits.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace koraven::app::test {

// Starts open() (which shows a modal Dialog and returns once it is closed) and runs act in the
// dialog once it is up. A dialog that act leaves open is closed, so a failure cannot hang.
template <class Dialog>
void inModalDialog(const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
  bool acted = false;
  QDeadlineTimer deadline(5000);
  std::function<void()> poll = [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (!deadline.hasExpired()) QTimer::singleShot(10, poll);
      return;
    }
    acted = true;
    // The window system makes a new modal dialog the active window; the offscreen one is told.
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->done(QDialog::Rejected);
    }
  };
  QTimer::singleShot(0, poll);
  open();
  EXPECT_TRUE(acted) << "the dialog did not open";
}

}  // namespace koraven::app::test
