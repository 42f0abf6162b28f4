// A tool window's own access keys (Alt and an underlined letter) before its owner's menus.
#include "app/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>

namespace koraven::app {
namespace {

bool usable(const QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }

// Claims the window's access keys before the shortcut map sees them (a claimed key comes to
// the focused control as a key press), and presses the control that carries the key.
class OwnAccessKeys : public QObject {
 public:
  explicit OwnAccessKeys(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    QWidget* carrier = carrierOf(*static_cast<QKeyEvent*>(event));
    if (!carrier) return false;
    if (type == QEvent::ShortcutOverride) {
      event->accept();
    } else {
      press(*carrier);
    }
    return true;
  }

 private:
  // The window's control whose access key the event is, or null.
  QWidget* carrierOf(const QKeyEvent& key) const {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return nullptr;
    const QKeySequence typed(Qt::AltModifier | Qt::Key(key.key()));
    for (QWidget* widget : window_.findChildren<QWidget*>()) {
      if (!usable(widget)) continue;
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (QKeySequence::mnemonic(button->text()) == typed) return button;
      } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (usable(label->buddy()) && QKeySequence::mnemonic(label->text()) == typed) return label;
      }
    }
    return nullptr;
  }

  static void press(QWidget& carrier) {
    if (auto* button = qobject_cast<QAbstractButton*>(&carrier)) {
      button->animateClick();
    } else if (auto* label = qobject_cast<QLabel*>(&carrier)) {
      label->buddy()->setFocus(Qt::ShortcutFocusReason);
    }
  }

  QWidget& window_;
};

}  // namespace

void putOwnAccessKeysFirst(QWidget& window) { new OwnAccessKeys(window); }

}  // namespace koraven::app
