// What the tool windows (find window, on-screen keyboard) do alike: moving by twips, showing.
#include "app/tool_window.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "app/window_frame.h"

namespace koraven::app {
namespace {

constexpr const char* PendingShowName = "koravenShowAfterOwner";

// Shows its tool window once the owner has been shown: the owner's map request goes out after
// its Show event, so the tool window's follows a turn of the event loop later.
class ShowAfterOwner : public QObject {
 public:
  ShowAfterOwner(QWidget& window, QWidget& owner, bool activate)
      : QObject(&window), window_(window), activate_(activate) {
    setObjectName(PendingShowName);
    owner.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && !posted_) {
      posted_ = true;
      QTimer::singleShot(0, this, [this] {
        QWidget& window = window_;
        const bool activate = activate_;
        setObjectName(QString());  // no longer pending
        deleteLater();
        showToolWindow(window, activate);
      });
    }
    return false;
  }

 private:
  QWidget& window_;
  bool activate_;
  bool posted_ = false;
};

ShowAfterOwner* pendingShow(const QWidget& window) {
  return window.findChild<ShowAfterOwner*>(PendingShowName, Qt::FindDirectChildrenOnly);
}

}  // namespace

QPoint moveToTwips(QWidget& window, platform::SystemServices& system, double leftTwips, double topTwips) {
  const QPoint corner(static_cast<int>(std::lround(leftTwips / system.twipsPerPixelX())),
                      static_cast<int>(std::lround(topTwips / system.twipsPerPixelY())));
  moveFrameTo(window, corner);
  return corner;
}

void showToolWindow(QWidget& window, bool activate) {
  QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  if (owner && !owner->isVisible()) {
    if (!pendingShow(window)) new ShowAfterOwner(window, *owner, activate);
    return;
  }
  // The window manager minimises a tool window with the editor; shown again still minimised,
  // it would take the editor back down with it.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  window.show();
  if (activate) {
    window.raise();
    window.activateWindow();
  }
  window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

bool toolWindowShowPending(const QWidget& window) { return pendingShow(window) != nullptr; }

void hideToolWindow(QWidget& window) {
  delete pendingShow(window);
  window.hide();
}

}  // namespace koraven::app
