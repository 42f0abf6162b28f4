// Keystrokes typed into another program's window through the X server's test extension.
#include "platform/qt/xtest_keys.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>

#include "charset/unicode_text.h"
#include "platform/text_box.h"

// Xlib after Qt: its macros (Bool, None, ...) would break Qt's headers.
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

}  // namespace

XTestKeys::XTestKeys(QObject* parent) : QObject(parent) {
  restoreTimer_.setSingleShot(true);
  restoreTimer_.setInterval(waitRule(Wait::QuietBeforeGiveBack).length);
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

std::optional<KeyOnMap> XTestKeys::findKey(std::uint32_t keysym) const {
  for (unsigned code = minCode_; code <= maxCode_; ++code) {
    if (spare_[code - minCode_]) continue;
    const std::size_t at = (code - minCode_) * perCode_;
    for (int col = 0; col < 2; ++col)
      if (map_[at + col] == keysym) return KeyOnMap{code, col == 1 && map_[at] != keysym};
  }
  return std::nullopt;
}

void XTestKeys::writeColumns(unsigned keycode) {
  const std::size_t at = (keycode - minCode_) * perCode_;
  std::fill(map_.begin() + at, map_.begin() + at + perCode_, NoSymbol);
  for (const Place& place : places_)
    if (place.keycode == keycode && place.keysym != 0) map_[at + place.column] = place.keysym;
  // A shifted column left empty repeats the unshifted one: a Shift held by the user changes nothing.
  if (map_[at + 1] == NoSymbol) map_[at + 1] = map_[at];
}

void XTestKeys::writeMap() {
  if (unwritten_.empty()) return;
  for (unsigned code : unwritten_) writeColumns(code);
  const unsigned first = *unwritten_.begin(), last = *unwritten_.rbegin();
  unwritten_.clear();
  const std::size_t at = (first - minCode_) * perCode_;
  std::vector<KeySym> syms(map_.begin() + at, map_.begin() + at + (last - first + 1) * perCode_);
  XChangeKeyboardMapping(dpy(display_), static_cast<int>(first), perCode_, syms.data(), static_cast<int>(last - first + 1));
  // Nothing here reads this connection's events: the mapping notices it gets are dropped.
  XSync(dpy(display_), True);
}

MapChange XTestKeys::placeKeysyms(const std::vector<std::uint32_t>& keysyms) {
  const std::set<std::uint32_t> wanted(keysyms.begin(), keysyms.end());
  // Empty places first (the unshifted ones before the shifted), then those holding a keysym
  // this run does not type.
  std::vector<std::size_t> free;
  for (std::size_t p = 0; p < places_.size(); ++p)
    if (places_[p].keysym == 0) free.push_back(p);
  for (std::size_t p = 0; p < places_.size(); ++p)
    if (places_[p].keysym != 0 && !wanted.contains(places_[p].keysym)) free.push_back(p);
  std::size_t next = 0;
  MapChange change;
  for (std::uint32_t keysym : keysyms) {
    if (ours_.contains(keysym) || next == free.size()) continue;
    Place& place = places_[free[next]];
    if (place.keysym != 0) {
      ours_.erase(place.keysym);
      change.reusesPlaces = true;
    }
    place.keysym = keysym;
    ours_[keysym] = free[next++];
    unwritten_.insert(place.keycode);
    change.changed = true;
  }
  return change;
}

std::optional<KeyOnMap> XTestKeys::placeOf(std::uint32_t keysym) const {
  const auto it = ours_.find(keysym);
  if (it == ours_.end()) return std::nullopt;
  const Place& place = places_[it->second];
  return KeyOnMap{place.keycode, place.column == 1};
}

bool XTestKeys::emptyPlaces() {
  if (ours_.empty()) return false;
  for (Place& place : places_) {
    if (place.keysym == 0) continue;
    place.keysym = 0;
    unwritten_.insert(place.keycode);
  }
  ours_.clear();
  return true;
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

bool XTestKeys::watchForGrab() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(dpy(display_), &focus, &revert);
  if (focus == None || focus == PointerRoot) return false;
  grabWatched_ = focus;
  grabbed_ = false;
  watchFocus(focus, true);
  return true;
}

bool XTestKeys::grabTaken() {
  Display* d = dpy(display_);
  XSync(d, False);
  XEvent event;
  while (XCheckWindowEvent(d, grabWatched_, FocusChangeMask, &event)) {
    if (event.type == FocusOut && event.xfocus.mode == NotifyGrab) grabbed_ = true;
    if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab) grabbed_ = false;
  }
  return grabbed_;
}

void XTestKeys::stopWatchingGrab() { watchFocus(grabWatched_, false); }

void XTestKeys::press(unsigned keycode) { XTestFakeKeyEvent(dpy(display_), keycode, True, CurrentTime); }

void XTestKeys::release(unsigned keycode) { XTestFakeKeyEvent(dpy(display_), keycode, False, CurrentTime); }

unsigned XTestKeys::modifierKeycode(Modifier modifier) {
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

bool XTestKeys::deliver(const std::vector<KeyStroke>& strokes, const StrokeGate& gate) {
  if (!open()) return false;
  // The gate runs window events: the spare keycodes must keep their keysyms meanwhile.
  restoreTimer_.stop();
  loadMap();
  std::vector<PacedKey> keys(strokes.size());
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const std::uint32_t keysym = keysymOf(strokes[i]);
    keys[i].modifiers = strokes[i].modifiers;
    keys[i].switchesWindow = strokes[i].virtualKey == vk::Tab && (strokes[i].modifiers & shiftmask::Alt);
    if (keysym == 0) continue;
    if (const auto key = findKey(keysym))
      keys[i].key = *key;
    else
      keys[i].spareKeysym = keysym;  // the keyboard lacks it
  }
  pacing_.type(*this, keys, gate);
  restoreTimer_.start();
  return true;
}

void XTestKeys::restoreMap() {
  if (display_) pacing_.giveBack(*this);
}

}  // namespace koraven::platform::qt
