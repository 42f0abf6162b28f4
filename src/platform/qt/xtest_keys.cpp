// Keystrokes typed into another program's window through the X server's test extension.
#include "platform/qt/xtest_keys.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <array>
#include <random>

#include "charset/unicode_text.h"
#include "platform/qt/frame_extents.h"
#include "platform/text_box.h"

// Xlib after Qt: its macros (Bool, None, ...) would break Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace koraven::platform::qt {

namespace {

constexpr std::array<std::pair<int, unsigned long>, 13> namedKeysyms{{
    {vk::Back, XK_BackSpace}, {vk::Tab, XK_Tab},     {vk::Return, XK_Return}, {vk::Escape, XK_Escape},
    {vk::Prior, XK_Prior},    {vk::Next, XK_Next},   {vk::End, XK_End},       {vk::Home, XK_Home},
    {vk::Left, XK_Left},      {vk::Up, XK_Up},       {vk::Right, XK_Right},   {vk::Down, XK_Down},
    {vk::Insert, XK_Insert},
}};

Display* dpy(void* d) { return static_cast<Display*>(d); }

constexpr long RootAnswerMask = StructureNotifyMask | SubstructureNotifyMask;

}  // namespace

XTestKeys::XTestKeys(QObject* parent) : QObject(parent) {
  restoreTimer_.setSingleShot(true);
  restoreTimer_.setInterval(waitRule(Wait::QuietBeforeGiveBack).length);
  connect(&restoreTimer_, &QTimer::timeout, this, [this] { restoreMap(); });
}

XTestKeys::~XTestKeys() {
  if (!display_) return;
  restoreMap();
  ledger_.reset();
  map_.reset();
  XCloseDisplay(dpy(display_));
}

std::uint32_t XTestKeys::keysymOf(const KeyStroke& stroke) {
  if (stroke.virtualKey != 0) {
    if (stroke.virtualKey == vk::Delete) return XK_Delete;
    if (stroke.virtualKey >= vk::F1 && stroke.virtualKey < vk::F1 + 24)
      return XK_F1 + static_cast<std::uint32_t>(stroke.virtualKey - vk::F1);
    for (auto [virtualKey, keysym] : namedKeysyms)
      if (virtualKey == stroke.virtualKey) return static_cast<std::uint32_t>(keysym);
    return 0;
  }
  const unsigned char c = stroke.character;
  switch (c) {
    case '\r': return XK_Return;
    case '\t': return XK_Tab;
    case '\b': return XK_BackSpace;
    case 0x1B: return XK_Escape;
    default: break;
  }
  if (c < 0x20 || c == 0x7F) return 0;
  if (c < 0x7F) {
    // Under Ctrl or Alt a letter names its key, whatever its case.
    const bool letter = (c >= 'A' && c <= 'Z');
    if (letter && (stroke.modifiers & (shiftmask::Ctrl | shiftmask::Alt))) return c + 0x20;
    return c;
  }
  // Other programs read Thai as Unicode: the same characters the clipboard gives them, a
  // positional variant as the Thai character it stands for.
  const char byte = static_cast<char>(c);
  const std::u16string u = charset::bytesToUnicode(std::string_view(&byte, 1));
  if (u.empty()) return 0;
  const std::uint32_t point = u[0];
  return point < 0x100 ? point : 0x1000000 + point;
}

bool XTestKeys::open() {
  if (tried_) return display_ != nullptr;
  tried_ = true;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  int event = 0, error = 0, major = 0, minor = 0, opcode = 0;
  int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor) ||
      !XkbQueryExtension(d, &opcode, &event, &error, &xkbMajor, &xkbMinor)) {
    XCloseDisplay(d);
    return false;
  }
  display_ = d;
  map_ = std::make_unique<XkbKeyMap>(d);
  ledger_ = std::make_unique<KeycodeLedger>(d);
  return true;
}

namespace {

// The server serves no other client meanwhile: what is read stays true until what is written.
class ServerGrab {
 public:
  explicit ServerGrab(Display* d) : display_(d) { XGrabServer(d); }
  ~ServerGrab() {
    XUngrabServer(display_);
    XFlush(display_);
  }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

 private:
  Display* display_;
};

// What the map holds once the levels wanted are written (see XkbKeyMap::setLevels).
KeyLevels asWritten(KeyLevels want) {
  if (want == KeyLevels{}) return want;
  return {want[0], want[1] != 0 ? want[1] : want[0], want[2], want[3] != 0 ? want[3] : want[2]};
}

}  // namespace

std::vector<BorrowedKey> XTestKeys::readUnderGrab(bool& changed) {
  map_->load();
  // The levels a keycode gives are fixed while any is borrowed: a key's meaning changes only
  // where the pacing changes a place.
  if (borrowed_.empty()) {
    thirdLevelKey_ = map_->thirdLevelKey().value_or(0);
    levels_ = thirdLevelKey_ != 0 ? 4 : 2;
  }
  std::vector<BorrowedKey> entries = ledger_->read();
  changed = ledger_->giveBackForsaken(entries, *map_);
  const unsigned long us = ledger_->ownClaim();
  // A keycode stays ours only while it is in the ledger as ours and still holds what we put
  // there (someone may have loaded another layout since).
  std::erase_if(borrowed_, [&](const Borrowed& b) {
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const BorrowedKey& e) { return e.keycode == b.keycode && e.owner == us; });
    if (entry != entries.end() && map_->levels(b.keycode) == b.onServer) return false;
    if (entry != entries.end()) entries.erase(entry);
    changed = true;
    return true;
  });
  return entries;
}

void XTestKeys::noteLent(const std::vector<BorrowedKey>& entries) {
  lent_.clear();
  for (const BorrowedKey& e : entries) lent_.insert(e.keycode);
}

void XTestKeys::giveBackForsaken() {
  if (!open()) return;
  Display* d = dpy(display_);
  {
    ServerGrab grab(d);
    bool changed = false;
    const std::vector<BorrowedKey> entries = readUnderGrab(changed);
    if (changed) {
      ledger_->write(entries);
      map_->write();
    }
    noteLent(entries);
  }
  XSync(d, True);
}

std::optional<KeyOnMap> XTestKeys::findKey(std::uint32_t keysym) const {
  for (unsigned code = map_->minKeycode(); code <= map_->maxKeycode(); ++code) {
    if (lent_.contains(code)) continue;
    const KeyLevels levels = map_->levels(code);
    if (levels[0] == keysym) return KeyOnMap{code, 0};
    if (levels[1] == keysym) return KeyOnMap{code, level::Shift};
  }
  return std::nullopt;
}

std::size_t XTestKeys::claimPlaces(std::size_t wanted) {
  if (places().size() >= wanted) return places().size();
  Display* d = dpy(display_);
  {
    ServerGrab grab(d);
    bool changed = false;
    std::vector<BorrowedKey> entries = readUnderGrab(changed);
    std::set<unsigned> taken;
    for (const BorrowedKey& e : entries) taken.insert(e.keycode);
    for (unsigned code = map_->minKeycode(); code <= map_->maxKeycode() && places().size() < wanted; ++code) {
      if (taken.contains(code) || !map_->isEmpty(code)) continue;
      entries.push_back({code, ledger_->ownClaim(), {}});
      borrowed_.push_back({code});
      changed = true;
    }
    if (changed) {
      ledger_->write(entries);
      map_->write();
    }
    noteLent(entries);
  }
  XSync(d, True);
  return places().size();
}

// Level by level: every keycode's plain place comes before any shifted one, so most keys go
// without a modifier.
std::vector<std::uint32_t> XTestKeys::places() const {
  std::vector<std::uint32_t> keysyms;
  for (int level = 0; level < levels_; ++level)
    for (const Borrowed& b : borrowed_) keysyms.push_back(b.want[level]);
  return keysyms;
}

KeyOnMap XTestKeys::keyOfPlace(std::size_t place) const {
  return {borrowed_[place % borrowed_.size()].keycode, static_cast<int>(place / borrowed_.size())};
}

void XTestKeys::setPlace(std::size_t place, std::uint32_t keysym) {
  borrowed_[place % borrowed_.size()].want[place / borrowed_.size()] = keysym;
}

bool XTestKeys::emptyPlaces() {
  if (borrowed_.empty()) return false;
  for (Borrowed& b : borrowed_) b.want = {};
  givingBack_ = true;
  return true;
}

void XTestKeys::writeMap() {
  const bool pending = givingBack_ || std::any_of(borrowed_.begin(), borrowed_.end(), [](const Borrowed& b) {
    return asWritten(b.want) != b.onServer;
  });
  if (!pending) return;
  Display* d = dpy(display_);
  {
    ServerGrab grab(d);
    bool changed = false;
    std::vector<BorrowedKey> entries = readUnderGrab(changed);
    const unsigned long us = ledger_->ownClaim();
    for (Borrowed& b : borrowed_) {
      const KeyLevels written = asWritten(b.want);
      if (written != b.onServer) map_->setLevels(b.keycode, b.want);
      b.onServer = written;
      for (BorrowedKey& e : entries)
        if (e.keycode == b.keycode && e.owner == us) e.placed = written;
    }
    if (givingBack_) {
      std::erase_if(entries, [&](const BorrowedKey& e) { return e.owner == us; });
      borrowed_.clear();
      givingBack_ = false;
    }
    // The ledger and the map change together, in one flush: an editor killed now leaves the
    // ledger telling the truth.
    ledger_->write(entries);
    map_->write();
    noteLent(entries);
  }
  // Nothing here reads this connection's events: the mapping notices it gets are dropped.
  XSync(d, True);
}

namespace {
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The window's parent, or None when that is the root (or the window is gone).
Window parentBelowRoot(Display* d, Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, window, &root, &parent, &children, &count)) return None;
  if (children) XFree(children);
  return parent == root ? None : parent;
}

bool answersPing(Display* d, Window window, Atom ping) {
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(d, window, &protocols, &count)) return false;
  const bool answers = std::find(protocols, protocols + count, ping) != protocols + count;
  XFree(protocols);
  return answers;
}
}  // namespace

void XTestKeys::watchFocus(unsigned long window, bool on) {
  Display* d = dpy(display_);
  // The window is another program's and may be gone by now: that is no failure here.
  XSync(d, False);
  auto* previous = XSetErrorHandler(ignoreError);
  XSelectInput(d, window, on ? FocusChangeMask : NoEventMask);
  XSync(d, !on);
  XSetErrorHandler(previous);
}

bool XTestKeys::watchForGrab() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy(display_), &focus, &revert);
  if (focus == None || focus == PointerRoot) return false;
  grabWatched_ = focus;
  grabbed_ = grabSeen_ = false;
  watchFocus(focus, true);
  return true;
}

bool XTestKeys::grabTaken() {
  Display* d = dpy(display_);
  XSync(d, False);
  XEvent event;
  while (XCheckWindowEvent(d, grabWatched_, FocusChangeMask, &event)) {
    if (event.type == FocusOut && event.xfocus.mode == NotifyGrab) grabbed_ = grabSeen_ = true;
    if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab) grabbed_ = false;
  }
  return grabbed_;
}

void XTestKeys::stopWatchingGrab() { watchFocus(grabWatched_, false); }

unsigned long XTestKeys::pingTarget() {
  Display* d = dpy(display_);
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus == None || focus == PointerRoot) return 0;
  const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
  const auto ours = [](Window w) {
    for (QWindow* window : QGuiApplication::allWindows())
      if (window->handle() && window->winId() == w) return true;
    return false;
  };
  // The window is another program's and may be gone by now: that is no failure here.
  XSync(d, False);
  auto* previous = XSetErrorHandler(ignoreError);
  unsigned long found = 0;
  for (Window at = focus; at != None && !ours(at); at = parentBelowRoot(d, at)) {
    if (answersPing(d, at, ping)) {
      found = at;
      break;
    }
  }
  XSync(d, False);
  XSetErrorHandler(previous);
  return found;
}

// The window manager's ping: the receiver sends it back to the root window once it comes to it
// among its events, so after every key sent to it before.
bool XTestKeys::askReceiverToAnswer() {
  if (!pingTarget_) pingTarget_ = pingTarget();
  if (*pingTarget_ == 0) return false;
  Display* d = dpy(display_);
  stopWatchingRoot();
  // Watched before the ping goes: the answer cannot come before it is looked for. Programs send
  // it back to the root for either of these.
  XSelectInput(d, DefaultRootWindow(d), RootAnswerMask);
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = *pingTarget_;
  message.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  message.format = 32;
  message.data.l[0] = static_cast<long>(XInternAtom(d, "_NET_WM_PING", False));
  // Far from the window manager's own stamps (times of the server), so it takes none of the
  // answers for its own.
  if (ping_ == 0) ping_ = 0x40000000L + static_cast<long>(std::random_device{}() & 0xFFFFFF);
  message.data.l[1] = ++ping_;
  message.data.l[2] = static_cast<long>(*pingTarget_);
  // No event mask: the message goes to the program that made the window.
  XSendEvent(d, *pingTarget_, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
  XFlush(d);
  answered_ = false;
  return true;
}

bool XTestKeys::receiverAnswered() {
  Display* d = dpy(display_);
  const Window root = DefaultRootWindow(d);
  XEvent event;
  while (!answered_ && XCheckTypedWindowEvent(d, root, ClientMessage, &event))
    answered_ = event.xclient.format == 32 && event.xclient.data.l[1] == ping_ &&
                event.xclient.data.l[2] == static_cast<long>(*pingTarget_);
  if (answered_) stopWatchingRoot();
  return answered_;
}

// The window manager reads its events in order: it answers a request for the frame of a window
// of ours only once it has read the keyboard map changes made before it (and bound its keys
// again for them).
bool XTestKeys::askWindowManagerToAnswer() {
  Display* d = dpy(display_);
  if (!windowManagerAnswersFrameRequests(d)) return false;
  if (windowManagerProbe_ == 0) {
    windowManagerProbe_ = XCreateSimpleWindow(d, DefaultRootWindow(d), -100, -100, 1, 1, 0, 0, 0);
    XSelectInput(d, windowManagerProbe_, PropertyChangeMask);
  }
  XSync(d, False);
  XEvent event;
  while (XCheckTypedWindowEvent(d, windowManagerProbe_, PropertyNotify, &event)) {
  }
  requestFrameExtents(d, windowManagerProbe_);
  windowManagerAnswered_ = false;
  return true;
}

bool XTestKeys::windowManagerAnswered() {
  Display* d = dpy(display_);
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  XEvent event;
  while (!windowManagerAnswered_ && XCheckTypedWindowEvent(d, windowManagerProbe_, PropertyNotify, &event))
    windowManagerAnswered_ = event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue;
  return windowManagerAnswered_;
}

void XTestKeys::stopWatchingRoot() {
  Display* d = dpy(display_);
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, NoEventMask);
  XSync(d, False);
  XEvent event;
  while (XCheckWindowEvent(d, root, RootAnswerMask, &event) || XCheckTypedWindowEvent(d, root, ClientMessage, &event)) {
  }
}

void XTestKeys::press(unsigned keycode) { XTestFakeKeyEvent(dpy(display_), keycode, True, CurrentTime); }

void XTestKeys::release(unsigned keycode) { XTestFakeKeyEvent(dpy(display_), keycode, False, CurrentTime); }

unsigned XTestKeys::modifierKeycode(Modifier modifier) {
  if (modifier == Modifier::Third) return thirdLevelKey_;
  const KeySym keysym = modifier == Modifier::Ctrl ? XK_Control_L : modifier == Modifier::Alt ? XK_Alt_L : XK_Shift_L;
  return XKeysymToKeycode(dpy(display_), keysym);
}

void XTestKeys::flush() { XFlush(dpy(display_)); }

void XTestKeys::sync() { XSync(dpy(display_), False); }

unsigned long XTestKeys::topLevelOf(unsigned long window) {
  Display* d = dpy(display_);
  if (window == None || window == PointerRoot) return window;
  auto* previous = XSetErrorHandler(ignoreError);
  Window at = window;
  for (Window up = parentBelowRoot(d, at); up != None; up = parentBelowRoot(d, at)) at = up;
  XSync(d, False);
  XSetErrorHandler(previous);
  return at;
}

unsigned long XTestKeys::topLevelWithFocus() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy(display_), &focus, &revert);
  return topLevelOf(focus);
}

void XTestKeys::noteTarget() {
  target_ = topLevelWithFocus();
  targetFocus_ = 0;
}

bool XTestKeys::stillOnTarget() {
  if (target_ == 0) return true;
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy(display_), &focus, &revert);
  if (focus == targetFocus_) return true;
  if (topLevelOf(focus) != target_) return false;
  targetFocus_ = focus;
  return true;
}

bool XTestKeys::userModifiersDown() {
  Display* d = dpy(display_);
  XModifierKeymap* modifiers = XGetModifierMapping(d);
  if (!modifiers) return false;
  // Shift, Lock is left alone, Control, then Mod1 (Alt).
  std::vector<KeyCode> codes;
  for (int index : {ShiftMapIndex, ControlMapIndex, Mod1MapIndex}) {
    for (int k = 0; k < modifiers->max_keypermod; ++k) {
      const KeyCode code = modifiers->modifiermap[index * modifiers->max_keypermod + k];
      if (code) codes.push_back(code);
    }
  }
  XFreeModifiermap(modifiers);
  char keys[32] = {};
  XQueryKeymap(d, keys);
  return std::any_of(codes.begin(), codes.end(), [&](KeyCode c) { return keys[c / 8] & (1 << (c % 8)); });
}

std::optional<TypingEnd> XTestKeys::deliver(const std::vector<KeyStroke>& strokes, const StrokeGate& gate) {
  if (!open()) return std::nullopt;
  // The gate runs window events: the spare keycodes must keep their keysyms meanwhile.
  restoreTimer_.stop();
  pingTarget_.reset();
  giveBackForsaken();
  std::vector<PacedKey> keys(strokes.size());
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const std::uint32_t keysym = keysymOf(strokes[i]);
    keys[i].modifiers = strokes[i].modifiers;
    keys[i].switchesWindow = strokes[i].virtualKey == vk::Tab && (strokes[i].modifiers & shiftmask::Alt);
    if (keysym == 0) continue;  // no key types it: the typing stops there
    if (const auto key = findKey(keysym))
      keys[i].key = *key;
    else
      keys[i].spareKeysym = keysym;  // the keyboard lacks it
  }
  const TypingEnd end = pacing_.type(*this, keys, gate);
  restoreTimer_.start();
  return end;
}

void XTestKeys::restoreMap() {
  if (display_) pacing_.giveBack(*this);
}

}  // namespace koraven::platform::qt
