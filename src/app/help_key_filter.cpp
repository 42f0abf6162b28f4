// F1 anywhere in the program opens the help at the topic of the current menu item or window.
#include "app/help_key_filter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace koraven::app {

HelpKeyFilter::HelpKeyFilter(platform::HelpEngine& help,
                             std::function<bool(const QKeyEvent&)> isToggleKey)
    : help_(help), isToggleKey_(std::move(isToggleKey)) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && !qobject_cast<QMenu*>(now) && !qobject_cast<QMenuBar*>(now)) focusBeforeMenus_ = now;
  });
}

int HelpKeyFilter::currentTopic() {
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    if (QAction* item = menu->activeAction()) {
      if (int topic = item->property("helpTopic").toInt()) return topic;
    }
    return menu->property("helpTopic").toInt();
  }
  for (QWidget* window = QApplication::activeWindow(); window; window = window->parentWidget()) {
    QVariant context = window->property("helpContext");
    if (context.isValid()) return context.toInt();
  }
  return 0;
}

// An open menu holds the keyboard, and the menu bar keeps it after the menu closes (its letters
// then open menus). The help window would come up over either and leave the editor so.
void HelpKeyFilter::leaveMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
  auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
  if (!bar) return;
  if (focusBeforeMenus_ && focusBeforeMenus_->window() == bar->window())
    focusBeforeMenus_->setFocus(Qt::MenuBarFocusReason);
  else
    bar->clearFocus();
}

void HelpKeyFilter::openHelpForCurrent() {
  const int topic = currentTopic();
  leaveMenus();
  if (topic)
    help_.winHelp(platform::help::Context, topic);
  else
    help_.winHelp(platform::help::Contents, 0);
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Only the first receiver of the event decides; propagation to parents must not open twice.
  const bool firstReceiver = watched == QApplication::focusWidget() ||
                             watched == QApplication::activePopupWidget() ||
                             watched == QApplication::activeWindow();
  if (key->key() != Qt::Key_F1 || !watched->isWidgetType() || !firstReceiver)
    return QObject::eventFilter(watched, event);
  if (isToggleKey_ && isToggleKey_(*key)) return QObject::eventFilter(watched, event);
  openHelpForCurrent();
  return true;
}

}  // namespace koraven::app
