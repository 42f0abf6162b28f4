// Counts the events of one type an object gets, to tell how often a widget was painted or laid out.
#pragma once

#include <QEvent>
#include <QObject>

namespace koraven::test {

struct EventCount : QObject {
  EventCount(QObject* watched, QEvent::Type counted) : type(counted) { watched->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == type;
    return false;
  }
  QEvent::Type type;
  int count = 0;
};

}  // namespace koraven::test
