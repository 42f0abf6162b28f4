// Keystrokes typed into another program's window through the X server's test extension.
#include "platform/qt/xtest_keys.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <set>
#include <thread>

#include "charset/unicode_text.h"
#include "platform/text_box.h"

// Xlib after Qt: its macros (Bool, None, ...) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace koraven::platform::qt {

namespace {

// How long receivers are given to turn the keys typed into characters before a keycode those
// keys used changes: a receiver reads a changed map when it comes to the change, and keys it
// had not read by then would be read with the new map. Keys that follow a change need no wait:
// they come after it in every receiver's queue.
constexpr auto CatchUp = std::chrono::milliseconds(100);
// How long Ctrl and Alt stay down around the key they modify (a window manager's switch key).
constexpr auto ModifierHold = std::chrono::milliseconds(50);
// How long Alt stays down after the switch key, at most, for the window manager's grab.
constexpr auto GrabWait = std::chrono::milliseconds(1000);
// How long after the last typed key a window switch goes.
constexpr auto SwitchSettle = std::chrono::milliseconds(400);
// How long the user's own modifier keys may stay held before the keys go anyway.
constexpr auto ModifierReleaseWait = std::chrono::milliseconds(1000);
// The quiet time after which the spare keycodes are given back.
constexpr int RestoreAfterMs = 1000;

constexpr std::array<std::pair<int, unsigned long>, 13> namedKeysyms{{
    {vk::Back, XK_BackSpace}, {vk::Tab, XK_Tab},     {vk::Return, XK_Return}, {vk::Escape, XK_Escape},
    {vk::Prior, XK_Prior},    {vk::Next, XK_Next},   {vk::End, XK_End},       {vk::Home, XK_Home},
    {vk::Left, XK_Left},      {vk::Up, XK_Up},       {vk::Right, XK_Right},   {vk::Down, XK_Down},
    {vk::Insert, XK_Insert},
}};

Display* dpy(void* d) { return static_cast<Display*>(d); }

}  // namespace

XTestKeys::XTestKeys(QObject* parent) : QObject(parent) {
  restoreTimer_.setSingleShot(true);
  restoreTimer_.setInterval(RestoreAfterMs);
  connect(&restoreTimer_, &QTimer::timeout, this, [this] { restoreMap(); });
}

XTestKeys::~XTestKeys() {
  if (!display_) return;
  restoreMap();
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

std::vector<std::size_t> XTestKeys::runEnds(const std::vector<std::uint32_t>& keysyms, std::size_t places) {
  std::vector<std::size_t> ends;
  std::set<std::uint32_t> run;
  for (std::size_t i = 0; i < keysyms.size(); ++i) {
    const std::uint32_t keysym = keysyms[i];
    if (keysym == 0 || places == 0 || run.contains(keysym)) continue;
    if (run.size() == places) {
      ends.push_back(i);
      run.clear();
    }
    run.insert(keysym);
  }
  ends.push_back(keysyms.size());
  return ends;
}

bool XTestKeys::open() {
  if (tried_) return display_ != nullptr;
  tried_ = true;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    XCloseDisplay(d);
    return false;
  }
  display_ = d;
  int low = 0, high = 0;
  XDisplayKeycodes(d, &low, &high);
  minCode_ = static_cast<unsigned>(low);
  maxCode_ = static_cast<unsigned>(high);
  return true;
}

void XTestKeys::loadMap() {
  const int count = static_cast<int>(maxCode_ - minCode_ + 1);
  int perCode = 0;
  KeySym* syms = XGetKeyboardMapping(dpy(display_), static_cast<KeyCode>(minCode_), count, &perCode);
  perCode_ = std::max(perCode, 2);
  map_.assign(static_cast<std::size_t>(count) * perCode_, NoSymbol);
  if (syms) {
    for (int k = 0; k < count; ++k)
      for (int col = 0; col < perCode; ++col) map_[k * perCode_ + col] = syms[k * perCode + col];
    XFree(syms);
  }
  if (spare_.empty()) {
    spare_.assign(static_cast<std::size_t>(count), false);
    for (unsigned code = minCode_; code <= maxCode_; ++code) {
      const auto begin = map_.begin() + (code - minCode_) * perCode_;
      spare_[code - minCode_] = std::all_of(begin, begin + perCode_, [](unsigned long s) { return s == NoSymbol; });
    }
    for (int column : {0, 1})
      for (unsigned code = minCode_; code <= maxCode_; ++code)
        if (spare_[code - minCode_]) places_.push_back({code, column, 0});
  }
  // A keycode stays ours only while it still holds what we put there (someone may have
  // loaded another layout since); one that does not loses both its places.
  for (const Place& place : places_) {
    if (place.keysym == 0 || map_[(place.keycode - minCode_) * perCode_ + place.column] == place.keysym) continue;
    for (Place& same : places_) {
      if (same.keycode != place.keycode || same.keysym == 0) continue;
      ours_.erase(same.keysym);
      same.keysym = 0;
    }
  }
}

bool XTestKeys::findKey(std::uint32_t keysym, Key& key) const {
  for (unsigned code = minCode_; code <= maxCode_; ++code) {
    if (spare_[code - minCode_]) continue;
    const std::size_t at = (code - minCode_) * perCode_;
    for (int col = 0; col < 2; ++col) {
      if (map_[at + col] == keysym) {
        key.keycode = code;
        key.shift = col == 1 && map_[at] != keysym;
        return true;
      }
    }
  }
  return false;
}

void XTestKeys::letReceiversCatchUp() {
  const auto since = std::chrono::steady_clock::now() - lastKeys_;
  if (since < CatchUp) std::this_thread::sleep_for(CatchUp - since);
}

void XTestKeys::writeColumns(unsigned keycode) {
  const std::size_t at = (keycode - minCode_) * perCode_;
  std::fill(map_.begin() + at, map_.begin() + at + perCode_, NoSymbol);
  for (const Place& place : places_)
    if (place.keycode == keycode && place.keysym != 0) map_[at + place.column] = place.keysym;
  // A shifted column left empty repeats the unshifted one: a Shift held by the user changes nothing.
  if (map_[at + 1] == NoSymbol) map_[at + 1] = map_[at];
}

void XTestKeys::writeRange(unsigned first, unsigned last) {
  const std::size_t at = (first - minCode_) * perCode_;
  std::vector<KeySym> syms(map_.begin() + at, map_.begin() + at + (last - first + 1) * perCode_);
  XChangeKeyboardMapping(dpy(display_), static_cast<int>(first), perCode_, syms.data(), static_cast<int>(last - first + 1));
  // Nothing here reads this connection's events: the mapping notices it gets are dropped.
  XSync(dpy(display_), True);
}

void XTestKeys::placeKeysyms(const std::vector<std::uint32_t>& keysyms) {
  const std::set<std::uint32_t> wanted(keysyms.begin(), keysyms.end());
  // Empty places first (the unshifted ones before the shifted), then those holding a keysym
  // this run does not type.
  std::vector<std::size_t> free;
  for (std::size_t p = 0; p < places_.size(); ++p)
    if (places_[p].keysym == 0) free.push_back(p);
  for (std::size_t p = 0; p < places_.size(); ++p)
    if (places_[p].keysym != 0 && !wanted.contains(places_[p].keysym)) free.push_back(p);
  std::size_t next = 0;
  bool reused = false;
  std::set<unsigned> changed;
  for (std::uint32_t keysym : keysyms) {
    if (ours_.contains(keysym) || next == free.size()) continue;
    Place& place = places_[free[next]];
    if (place.keysym != 0) {
      ours_.erase(place.keysym);
      reused = true;
    }
    place.keysym = keysym;
    ours_[keysym] = free[next++];
    changed.insert(place.keycode);
  }
  if (changed.empty()) return;
  for (unsigned code : changed) writeColumns(code);
  // A place typed with before gets its new keysym only once the keys typed with it are read.
  if (reused) letReceiversCatchUp();
  writeRange(*changed.begin(), *changed.rbegin());
}

namespace {
int ignoreError(Display*, XErrorEvent*) { return 0; }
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

void XTestKeys::awaitGrab(unsigned long window) {
  Display* d = dpy(display_);
  const auto deadline = std::chrono::steady_clock::now() + GrabWait;
  bool grabbed = false;
  for (;;) {
    XSync(d, False);
    XEvent event;
    while (XCheckWindowEvent(d, window, FocusChangeMask, &event)) {
      if (event.type == FocusOut && event.xfocus.mode == NotifyGrab) grabbed = true;
      if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab) grabbed = false;
    }
    if (grabbed || std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void XTestKeys::typeKey(const Key& key) {
  Display* d = dpy(display_);
  std::vector<KeyCode> held;
  if (key.modifiers & shiftmask::Ctrl) held.push_back(XKeysymToKeycode(d, XK_Control_L));
  if (key.modifiers & shiftmask::Alt) held.push_back(XKeysymToKeycode(d, XK_Alt_L));
  if ((key.modifiers & shiftmask::Shift) || key.shift) held.push_back(XKeysymToKeycode(d, XK_Shift_L));
  // A window manager grabs the keyboard on its switch key and then waits for the modifier's
  // release: one that comes before the grab is in place goes unseen. Shift alone is only read
  // from the state each key carries, so it needs no waits.
  const bool grabbed = (key.modifiers & (shiftmask::Ctrl | shiftmask::Alt)) != 0;
  // Right after a flood of typed keys the server and the window manager are still busy with
  // them: such a key waits until they have caught up.
  if (grabbed) letReceiversCatchUp();
  if (key.switchesWindow) {
    // The window manager takes the switch key only once the flood of keys before it is done.
    const auto since = std::chrono::steady_clock::now() - lastKeys_;
    if (since < SwitchSettle) std::this_thread::sleep_for(SwitchSettle - since);
  }
  auto pause = [&] {
    if (!grabbed) return;
    XSync(d, False);
    std::this_thread::sleep_for(ModifierHold);
  };
  // For the switch key the grab itself is watched for: the window that has the keyboard is
  // told when a grab takes it away.
  Window focus = None;
  int revert = 0;
  if (key.switchesWindow) XGetInputFocus(d, &focus, &revert);
  const bool watch = focus != None && focus != PointerRoot;
  if (watch) watchFocus(focus, true);
  for (KeyCode m : held) XTestFakeKeyEvent(d, m, True, CurrentTime);
  pause();
  XTestFakeKeyEvent(d, key.keycode, True, CurrentTime);
  pause();
  XTestFakeKeyEvent(d, key.keycode, False, CurrentTime);
  pause();
  if (watch) {
    awaitGrab(focus);
    watchFocus(focus, false);
  }
  for (auto m = held.rbegin(); m != held.rend(); ++m) XTestFakeKeyEvent(d, *m, False, CurrentTime);
  // Out at once: the key must reach the window that has the keyboard now, before the user
  // can click elsewhere.
  XFlush(d);
  lastKeys_ = std::chrono::steady_clock::now();
}

unsigned long XTestKeys::topLevelOf(unsigned long window) {
  Display* d = dpy(display_);
  if (window == None || window == PointerRoot) return window;
  auto* previous = XSetErrorHandler(ignoreError);
  Window at = window;
  for (;;) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, at, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    if (parent == None || parent == root) break;
    at = parent;
  }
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

void XTestKeys::awaitModifiersUp() {
  Display* d = dpy(display_);
  XModifierKeymap* modifiers = XGetModifierMapping(d);
  if (!modifiers) return;
  // Shift, Lock is left alone, Control, then Mod1 (Alt).
  std::vector<KeyCode> codes;
  for (int index : {ShiftMapIndex, ControlMapIndex, Mod1MapIndex}) {
    for (int k = 0; k < modifiers->max_keypermod; ++k) {
      const KeyCode code = modifiers->modifiermap[index * modifiers->max_keypermod + k];
      if (code) codes.push_back(code);
    }
  }
  XFreeModifiermap(modifiers);
  const auto deadline = std::chrono::steady_clock::now() + ModifierReleaseWait;
  while (std::chrono::steady_clock::now() < deadline) {
    char keys[32] = {};
    XQueryKeymap(d, keys);
    const bool down = std::any_of(codes.begin(), codes.end(), [&](KeyCode c) { return keys[c / 8] & (1 << (c % 8)); });
    if (!down) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool XTestKeys::deliver(const std::vector<KeyStroke>& strokes, const StrokeGate& gate) {
  if (!open()) return false;
  // The gate runs window events: the spare keycodes must keep their keysyms meanwhile.
  restoreTimer_.stop();
  // The user may still hold the Ctrl of the shortcut that started this: keys typed meanwhile
  // would get it too (and a window switch would never see its Alt come up).
  awaitModifiersUp();
  loadMap();
  std::vector<Key> keys(strokes.size(), Key{0, false, 0, false});
  std::vector<std::uint32_t> spareKeysyms(strokes.size(), 0);  // keysyms the keyboard lacks
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const std::uint32_t keysym = keysymOf(strokes[i]);
    keys[i].modifiers = strokes[i].modifiers;
    keys[i].switchesWindow = strokes[i].virtualKey == vk::Tab && (strokes[i].modifiers & shiftmask::Alt);
    if (keysym != 0 && !findKey(keysym, keys[i])) spareKeysyms[i] = keysym;
  }
  // The whole delivery is planned at once: a run of strokes whose missing keysyms fit the
  // spare places together is mapped in one change, however many keys it is.
  // Typing that may be stopped stops too as soon as the keyboard has gone to another window
  // (the user clicked elsewhere): the keys must not follow it there.
  const unsigned long target = gate ? topLevelWithFocus() : 0;
  unsigned long lastFocus = 0;
  auto stillThere = [&] {
    if (target == 0) return true;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy(display_), &focus, &revert);
    if (focus == lastFocus) return true;
    if (topLevelOf(focus) != target) return false;
    lastFocus = focus;
    return true;
  };
  std::size_t begin = 0;
  bool stopped = false;
  for (std::size_t end : runEnds(spareKeysyms, places_.size())) {
    std::vector<std::uint32_t> wanted;
    for (std::size_t i = begin; i < end; ++i)
      if (spareKeysyms[i] != 0 && std::find(wanted.begin(), wanted.end(), spareKeysyms[i]) == wanted.end())
        wanted.push_back(spareKeysyms[i]);
    placeKeysyms(wanted);
    for (std::size_t i = begin; i < end && !stopped; ++i) {
      Key key = keys[i];
      if (spareKeysyms[i] != 0) {
        const auto it = ours_.find(spareKeysyms[i]);
        if (it == ours_.end()) continue;  // no spare keycode to type it on
        key.keycode = places_[it->second].keycode;
        key.shift = places_[it->second].column == 1;
      }
      if (key.keycode == 0) continue;
      stopped = gate && (!gate(i) || !stillThere());
      if (!stopped) typeKey(key);
    }
    if (stopped) break;
    begin = end;
  }
  XSync(dpy(display_), False);
  restoreTimer_.start();
  return true;
}

void XTestKeys::restoreMap() {
  if (!display_ || ours_.empty()) return;
  std::set<unsigned> codes;
  for (Place& place : places_) {
    if (place.keysym == 0) continue;
    place.keysym = 0;
    codes.insert(place.keycode);
  }
  ours_.clear();
  for (unsigned code : codes) writeColumns(code);
  letReceiversCatchUp();
  writeRange(*codes.begin(), *codes.rbegin());
}

}  // namespace koraven::platform::qt
