// Waiting for the preview window in the real editor and acting in it.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/preview_dialog.h"
#include "support/wait_deadline.h"

namespace koraven::app::test {

// Once a preview window is up and its caption begins with caption, runs act in it (from the
// event loop, so the caller may be inside the preview's modal loop). A preview that act
// leaves open is closed when it is the caller's last act; gives up after five seconds.
inline void whenPreviewShows(const std::string& caption, std::function<void(PreviewDialog&)> act) {
  auto deadline = std::make_shared<QDeadlineTimer>(koraven::test::waitDeadlineMs());
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [deadline, poll, caption, act] {
    auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || !dialog->windowTitle().toStdString().starts_with(caption)) {
      if (!deadline->hasExpired()) QTimer::singleShot(10, *poll);
      else ADD_FAILURE() << "no preview window with the caption " << caption;
      return;
    }
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    act(*dialog);
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace koraven::app::test
