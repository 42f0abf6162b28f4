// Qt's X11 platform ends the program with an abort when no display opens; this says so plainly.
#include "app/display_failure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace koraven::app {
namespace {

// A message held while the QApplication is made: said afterwards unless the display failed.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

struct WatchState {
  std::string displayName;
  QtMessageHandler previous = nullptr;
  bool connectFailed = false;
  std::vector<HeldMessage> held;
};
WatchState* watching = nullptr;

bool fromCategory(const QMessageLogContext& context, const char* category) {
  return context.category && std::strcmp(context.category, category) == 0;
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  WatchState& w = *watching;
  if (fromCategory(context, "qt.qpa.xcb") && message.startsWith(QLatin1String("could not connect to display")))
    w.connectFailed = true;
  if (type != QtFatalMsg) {
    w.held.push_back({type, context.category, message});
    return;
  }
  if (w.connectFailed) {
    // What Qt said on the way (which plugin it could not load, and why) is the same failure.
    std::fprintf(stderr, "koraven: %s\n", noDisplayMessage(w.displayName).c_str());
    std::fflush(stderr);
    // Qt is half made: nothing of it may run on the way out.
    std::_Exit(1);
  }
  for (const HeldMessage& m : std::exchange(w.held, {})) {
    const QMessageLogContext heldContext(nullptr, 0, nullptr, m.category.constData());
    w.previous(m.type, heldContext, m.text);
  }
  w.previous(type, context, message);
}

}  // namespace

std::string noDisplayMessage(const std::string& name) {
  if (name.empty()) return "no X display could be opened: DISPLAY is not set";
  return "no X display could be opened at \"" + name + "\"";
}

DisplayFailureWatch::DisplayFailureWatch(std::string displayName) {
  if (displayName.empty()) displayName = qEnvironmentVariable("DISPLAY").toStdString();
  watching = new WatchState{std::move(displayName)};
  watching->previous = qInstallMessageHandler(watchMessage);
}

DisplayFailureWatch::~DisplayFailureWatch() {
  qInstallMessageHandler(watching->previous);
  // The display opened: what Qt said meanwhile is said now, as it would have been.
  for (const HeldMessage& m : watching->held) {
    const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
    watching->previous(m.type, context, m.text);
  }
  delete std::exchange(watching, nullptr);
}

}  // namespace koraven::app
