// F1 anywhere in the program opens the help at the topic of the current menu item or window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/help_engine.h"

class QKeyEvent;

namespace koraven::app {

class HelpKeyFilter : public QObject {
  Q_OBJECT
 public:
  // isToggleKey: F1 configured as the Thai/English toggle key goes to the input engine instead.
  HelpKeyFilter(platform::HelpEngine& help, std::function<bool(const QKeyEvent&)> isToggleKey);
  // The topic F1 opens now: the highlighted menu item's, its menu's, or the active window's
  // "helpContext" property; 0 for the contents.
  static int currentTopic();
  // Opens the help at currentTopic(), after closing any open menu and taking the keyboard back
  // from the menu bar, so the window's own widget has it again when the window is active again.
  void openHelpForCurrent();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void leaveMenus();

  platform::HelpEngine& help_;
  std::function<bool(const QKeyEvent&)> isToggleKey_;
  QPointer<QWidget> focusBeforeMenus_;  // the last focused widget that is not a menu or menu bar
};

}  // namespace koraven::app
