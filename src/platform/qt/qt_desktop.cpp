// The desktop over Qt and, on X11, the window manager's idea of the active window.
#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

// Xlib after Qt: its macros (Bool, None, ...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace koraven::platform::qt {

namespace {

// How long a wait may sleep without an event: short enough that a change no event tells us
// of (another program's window becoming active) is seen at once.
constexpr int WaitSliceMs = 20;

QWidget* ourWindow(WindowId id) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->internalWinId() && static_cast<WindowId>(w->internalWinId()) == id) return w;
  }
  return nullptr;
}

}  // namespace

QtDesktop::~QtDesktop() {
  if (markFilter_ && qApp) qApp->removeNativeEventFilter(markFilter_.get());
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void* QtDesktop::openDisplay() {
  if (!displayTried_) {
    displayTried_ = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) display_ = XOpenDisplay(nullptr);
  }
  return display_;
}

WindowId QtDesktop::activeWindow() {
  if (QWidget* window = QApplication::activeWindow()) return static_cast<WindowId>(window->winId());
  return foreignActiveWindow();
}

WindowId QtDesktop::foreignActiveWindow() {
  auto* display = static_cast<Display*>(openDisplay());
  if (!display) return 0;
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  WindowId id = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data && type == XA_WINDOW && format == 32 && count == 1) {
    id = static_cast<WindowId>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return id;
}

bool QtDesktop::isWindowEnabled(WindowId window) {
  if (window == 0) return false;
  if (QWidget* ours = ourWindow(window)) return ours->isEnabled();
  return true;
}

void QtDesktop::setCursorPos(int x, int y) { QCursor::setPos(x, y); }

void QtDesktop::waitForEvents() {
  // The timer only wakes the wait when nothing else does.
  QTimer slice;
  slice.setSingleShot(true);
  slice.start(WaitSliceMs);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool QtDesktop::MarkFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->type != atom) return false;
  seen = static_cast<long>(client->data.data32[0]);
  return true;  // ours alone: Qt has nothing to do with it
}

void QtDesktop::catchUp(std::chrono::milliseconds longest) {
  auto* display = static_cast<Display*>(openDisplay());
  if (!display) {
    QCoreApplication::processEvents();
    return;
  }
  if (!markWindow_) {
    markWindow_ = std::make_unique<QWindow>();
    markWindow_->create();
    markFilter_ = std::make_unique<MarkFilter>();
    markFilter_->atom = XInternAtom(display, "_KORAVEN_CATCH_UP", False);
    qApp->installNativeEventFilter(markFilter_.get());
  }
  XClientMessageEvent mark{};
  mark.type = ClientMessage;
  mark.window = static_cast<Window>(markWindow_->winId());
  mark.message_type = markFilter_->atom;
  mark.format = 32;
  mark.data.l[0] = ++marks_;
  // No event mask: the message goes to the client that made the window, Qt.
  XSendEvent(display, mark.window, False, NoEventMask, reinterpret_cast<XEvent*>(&mark));
  XFlush(display);
  waitFor([this] { return markFilter_->seen >= marks_; }, longest);
  // The window-system events read with the message are delivered now.
  QCoreApplication::processEvents();
}

bool QtDesktop::waitFor(const std::function<bool()>& done, std::chrono::milliseconds longest) {
  const auto until = std::chrono::steady_clock::now() + longest;
  for (; !done(); waitForEvents())
    if (std::chrono::steady_clock::now() >= until) return false;
  return true;
}

}  // namespace koraven::platform::qt
