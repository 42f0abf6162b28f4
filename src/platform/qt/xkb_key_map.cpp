// The keyboard map as the X server's keyboard extension keeps it.
#include "platform/qt/xkb_key_map.h"

// Xlib after Qt (no Qt header here, but the rule holds for every file of this folder).
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace koraven::platform::qt {

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
XkbDescPtr desc(void* d) { return static_cast<XkbDescPtr>(d); }
}  // namespace

XkbKeyMap::~XkbKeyMap() {
  if (desc_) XkbFreeKeyboard(desc(desc_), 0, True);
}

bool XkbKeyMap::load() {
  if (desc_) XkbFreeKeyboard(desc(desc_), 0, True);
  desc_ = nullptr;
  changed_.clear();
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(dpy(display_), &opcode, &event, &error, &major, &minor)) return false;
  desc_ = XkbGetMap(dpy(display_), XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
  return desc_ != nullptr;
}

unsigned XkbKeyMap::minKeycode() const { return desc(desc_)->min_key_code; }
unsigned XkbKeyMap::maxKeycode() const { return desc(desc_)->max_key_code; }

bool XkbKeyMap::isEmpty(unsigned keycode) const {
  XkbDescPtr d = desc(desc_);
  if (XkbKeyNumGroups(d, keycode) == 0) return true;
  const int count = XkbKeyNumSyms(d, keycode);
  const KeySym* syms = XkbKeySymsPtr(d, keycode);
  for (int i = 0; i < count; ++i)
    if (syms[i] != NoSymbol) return false;
  return true;
}

KeyLevels XkbKeyMap::levels(unsigned keycode) const {
  XkbDescPtr d = desc(desc_);
  if (XkbKeyNumGroups(d, keycode) == 0) return {0, 0};
  const int width = XkbKeyGroupWidth(d, keycode, 0);
  KeyLevels out{0, 0};
  for (int level = 0; level < 2 && level < width; ++level)
    out[level] = static_cast<std::uint32_t>(XkbKeySymEntry(d, keycode, level, 0));
  return out;
}

void XkbKeyMap::setLevels(unsigned keycode, KeyLevels levels) {
  XkbDescPtr d = desc(desc_);
  XkbMapChangesRec ignored{};
  if (levels[0] == 0 && levels[1] == 0) {
    XkbChangeTypesOfKey(d, static_cast<int>(keycode), 0, XkbGroup1Mask, nullptr, &ignored);
  } else {
    int type = XkbTwoLevelIndex;
    XkbChangeTypesOfKey(d, static_cast<int>(keycode), 1, XkbGroup1Mask, &type, &ignored);
    KeySym* syms = XkbResizeKeySyms(d, static_cast<int>(keycode), 2);
    syms[0] = levels[0];
    syms[1] = levels[1] != 0 ? levels[1] : levels[0];
  }
  changed_.insert(keycode);
}

void XkbKeyMap::write() {
  if (changed_.empty()) return;
  XkbMapChangesRec changes{};
  changes.changed = XkbKeySymsMask;
  changes.first_key_sym = static_cast<KeyCode>(*changed_.begin());
  changes.num_key_syms = static_cast<unsigned char>(*changed_.rbegin() - *changed_.begin() + 1);
  XkbChangeMap(dpy(display_), desc(desc_), &changes);
  changed_.clear();
}

}  // namespace koraven::platform::qt
