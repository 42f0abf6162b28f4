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

// How long receivers are given to read a changed keyboard map before keys use it, and to
// turn the keys into characters before the map changes again.
constexpr auto CatchUp = std::chrono::milliseconds(100);
// How long modifiers stay down after the key they modify.
constexpr auto ModifierHold = std::chrono::milliseconds(20);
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
  // A keycode stays ours only while it still holds what we put there (someone may have
  // loaded another layout since).
  for (auto it = ours_.begin(); it != ours_.end();) {
    it = map_[(it->second - minCode_) * perCode_] == it->first ? std::next(it) : ours_.erase(it);
  }
  if (spare_.empty()) {
    for (unsigned code = minCode_; code <= maxCode_; ++code) {
      const auto begin = map_.begin() + (code - minCode_) * perCode_;
      if (std::all_of(begin, begin + perCode_, [](unsigned long s) { return s == NoSymbol; })) spare_.push_back(code);
    }
  }
}

bool XTestKeys::findKey(std::uint32_t keysym, Key& key) const {
  if (auto it = ours_.find(keysym); it != ours_.end()) {
    key.keycode = it->second;
    key.shift = false;
    return true;
  }
  for (unsigned code = minCode_; code <= maxCode_; ++code) {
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

void XTestKeys::writeRange(unsigned first, unsigned last) {
  const std::size_t at = (first - minCode_) * perCode_;
  std::vector<KeySym> syms(map_.begin() + at, map_.begin() + at + (last - first + 1) * perCode_);
  XChangeKeyboardMapping(dpy(display_), static_cast<int>(first), perCode_, syms.data(), static_cast<int>(last - first + 1));
  XSync(dpy(display_), False);
}

void XTestKeys::mapSpare(const std::vector<std::uint32_t>& keysyms, const std::set<unsigned>& inUse) {
  auto isOurs = [&](unsigned code) {
    return std::any_of(ours_.begin(), ours_.end(), [&](const auto& entry) { return entry.second == code; });
  };
  std::vector<unsigned> free;
  for (unsigned code : spare_)
    if (!isOurs(code)) free.push_back(code);
  if (free.size() < keysyms.size()) {
    // The spare keycodes are taken: those the keys about to be typed do not use are given
    // over, once the keys typed before have been read.
    letReceiversCatchUp();
    std::erase_if(ours_, [&](const auto& entry) { return !inUse.contains(entry.second); });
    free.clear();
    for (unsigned code : spare_)
      if (!isOurs(code)) free.push_back(code);
  }
  unsigned first = maxCode_, last = minCode_;
  for (std::size_t i = 0; i < keysyms.size() && i < free.size(); ++i) {
    const unsigned code = free[i];
    const std::size_t at = (code - minCode_) * perCode_;
    std::fill(map_.begin() + at, map_.begin() + at + perCode_, NoSymbol);
    // The same keysym unshifted and shifted: a Shift held by the user changes nothing.
    map_[at] = map_[at + 1] = keysyms[i];
    ours_[keysyms[i]] = code;
    first = std::min(first, code);
    last = std::max(last, code);
  }
  if (first > last) return;
  letReceiversCatchUp();
  writeRange(first, last);
  std::this_thread::sleep_for(CatchUp);
}

namespace {
// Lets the server and a window manager act on the keys so far before the next one.
void pause(Display* d) {
  XSync(d, False);
  std::this_thread::sleep_for(ModifierHold);
}
}  // namespace

void XTestKeys::typeKeys(const std::vector<Key>& keys) {
  Display* d = dpy(display_);
  const KeyCode shiftKey = XKeysymToKeycode(d, XK_Shift_L), ctrlKey = XKeysymToKeycode(d, XK_Control_L),
                altKey = XKeysymToKeycode(d, XK_Alt_L);
  for (const Key& key : keys) {
    std::vector<KeyCode> held;
    if (key.modifiers & shiftmask::Ctrl) held.push_back(ctrlKey);
    if (key.modifiers & shiftmask::Alt) held.push_back(altKey);
    if ((key.modifiers & shiftmask::Shift) || key.shift) held.push_back(shiftKey);
    for (KeyCode m : held) XTestFakeKeyEvent(d, m, True, CurrentTime);
    if (!held.empty()) pause(d);
    XTestFakeKeyEvent(d, key.keycode, True, CurrentTime);
    if (!held.empty()) pause(d);
    XTestFakeKeyEvent(d, key.keycode, False, CurrentTime);
    // A window manager grabs the keyboard on its switch key and then waits for the modifier's
    // release: one that comes before the grab is in place goes unseen.
    if (!held.empty()) pause(d);
    for (auto m = held.rbegin(); m != held.rend(); ++m) XTestFakeKeyEvent(d, *m, False, CurrentTime);
  }
  XSync(d, False);
  lastKeys_ = std::chrono::steady_clock::now();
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

bool XTestKeys::deliver(const std::vector<KeyStroke>& strokes) {
  if (!open()) return false;
  // The user may still hold the Ctrl of the shortcut that started this: keys typed meanwhile
  // would get it too (and a window switch would never see its Alt come up).
  awaitModifiersUp();
  loadMap();
  std::vector<Key> run;
  std::vector<std::uint32_t> runSyms, missing;
  std::set<unsigned> inUse;  // our spare keycodes the run types on
  // A run of strokes whose keysyms fit the spare keycodes together is mapped in one change.
  auto flush = [&] {
    if (!missing.empty()) mapSpare(missing, inUse);
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (run[i].keycode == 0) findKey(runSyms[i], run[i]);
    }
    std::erase_if(run, [](const Key& k) { return k.keycode == 0; });
    if (!run.empty()) typeKeys(run);
    run.clear();
    runSyms.clear();
    missing.clear();
    inUse.clear();
  };
  for (const KeyStroke& stroke : strokes) {
    const std::uint32_t keysym = keysymOf(stroke);
    if (keysym == 0) continue;
    if (spare_.empty() && !ours_.contains(keysym)) {
      Key probe{};
      if (!findKey(keysym, probe)) continue;  // no spare keycode to type it on
    }
    Key key{0, false, stroke.modifiers};
    const bool known = findKey(keysym, key);
    if (known && ours_.contains(keysym)) inUse.insert(key.keycode);
    if (!known && std::find(missing.begin(), missing.end(), keysym) == missing.end()) {
      if (missing.size() + inUse.size() >= spare_.size()) {
        flush();
        loadMap();
      }
      missing.push_back(keysym);
    }
    run.push_back(key);
    runSyms.push_back(keysym);
  }
  flush();
  restoreTimer_.start();
  return true;
}

void XTestKeys::restoreMap() {
  if (!display_ || ours_.empty()) return;
  unsigned first = maxCode_, last = minCode_;
  for (const auto& [keysym, code] : ours_) {
    const std::size_t at = (code - minCode_) * perCode_;
    std::fill(map_.begin() + at, map_.begin() + at + perCode_, NoSymbol);
    first = std::min(first, code);
    last = std::max(last, code);
  }
  ours_.clear();
  letReceiversCatchUp();
  writeRange(first, last);
}

}  // namespace koraven::platform::qt
