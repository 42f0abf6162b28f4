// The frame the window manager puts around a window, known before the window is shown.
#include "platform/qt/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <thread>

// Xlib after Qt: its macros (Bool, None, ...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace koraven::platform::qt {
namespace {

// A window manager answers at once; one that claims the question and never answers must not
// hold the window up for long.
constexpr auto AnswerWait = std::chrono::milliseconds(250);
constexpr auto PollStep = std::chrono::milliseconds(2);

std::optional<QMargins> frameExtents(Display* display, Window window, Atom extents) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
  std::optional<QMargins> margins;
  if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* values = reinterpret_cast<const long*>(data);  // left, right, top, bottom
    margins = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
  }
  if (data) XFree(data);
  return margins;
}

// The answer is kept on the window: its frame does not change while it lives.
constexpr const char* AnswerProperty = "koravenExpectedFrame";

std::optional<QMargins> askWindowManager(QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  const auto id = static_cast<Window>(window.winId());
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // A window shown before carries the answer already.
  if (auto known = frameExtents(display, id, extents)) return known;
  if (!windowManagerAnswersFrameRequests(display)) return std::nullopt;
  requestFrameExtents(display, id);
  const auto deadline = std::chrono::steady_clock::now() + AnswerWait;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto answer = frameExtents(display, id, extents)) return answer;
    std::this_thread::sleep_for(PollStep);
  }
  return std::nullopt;
}

}  // namespace

bool windowManagerAnswersFrameRequests(void* display) {
  auto* d = static_cast<Display*>(display);
  const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
  bool found = false;
  if (XGetWindowProperty(d, DefaultRootWindow(d), supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == request;
  }
  if (data) XFree(data);
  return found;
}

void requestFrameExtents(void* display, unsigned long window) {
  auto* d = static_cast<Display*>(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  event.xclient.format = 32;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(d);
}

std::optional<QMargins> expectedFrameMargins(QWidget& window) {
  const QVariant kept = window.property(AnswerProperty);
  if (kept.isValid()) {
    const QVariantList sides = kept.toList();
    if (sides.size() != 4) return std::nullopt;  // asked before, without an answer
    return QMargins(sides[0].toInt(), sides[1].toInt(), sides[2].toInt(), sides[3].toInt());
  }
  const std::optional<QMargins> answer = askWindowManager(window);
  window.setProperty(AnswerProperty, answer ? QVariantList{answer->left(), answer->top(), answer->right(),
                                                           answer->bottom()}
                                            : QVariantList{});
  return answer;
}

}  // namespace koraven::platform::qt
