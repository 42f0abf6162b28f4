// Qt's X11 platform ends the program with an abort when no display opens; this says so plainly.
#include "app/display_failure.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace koraven::app {
namespace {

struct WatchState {
  std::string displayName;
  QtMessageHandler previous = nullptr;
  bool connectFailed = false;
};
WatchState* watching = nullptr;

bool fromCategory(const QMessageLogContext& context, const char* category) {
  return context.category && std::strcmp(context.category, category) == 0;
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  WatchState& w = *watching;
  if (fromCategory(context, "qt.qpa.xcb") && message.startsWith(QLatin1String("could not connect to display"))) {
    w.connectFailed = true;
    return;
  }
  // Qt's own account of the same failure: which plugin it could not load, then why it stops.
  if (w.connectFailed && fromCategory(context, "qt.qpa.plugin")) return;
  if (w.connectFailed && type == QtFatalMsg) {
    std::fprintf(stderr, "koraven: %s\n", noDisplayMessage(w.displayName).c_str());
    std::fflush(stderr);
    // Qt is half made: nothing of it may run on the way out.
    std::_Exit(1);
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
  delete std::exchange(watching, nullptr);
}

}  // namespace koraven::app
