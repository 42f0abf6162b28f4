// The keyboard map as the X server's keyboard extension keeps it.
#include "platform/qt/xkb_key_map.h"

// Xlib after Qt (no Qt header here, but the rule holds for every file of this folder).
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace koraven::platform::qt {

namespace {
// Keeps a local copy of the server's keyboard map, edits it and sends the edits back. load()
// fetches the copy and finds the third-level key; setLevels() changes only the copy and notes the
// keycode, and write() sends the range of noted keycodes. A load() that returned true must come
// before keys are read or set, because those methods use desc_ directly.
Display* dpy(void* d) { return static_cast<Display*>(d); }
XkbDescPtr desc(void* d) { return static_cast<XkbDescPtr>(d); }
}  // namespace

XkbKeyMap::~XkbKeyMap() {
  if (desc_) XkbFreeKeyboard(desc(desc_), 0, True);
}

bool XkbKeyMap::load() {
  if (desc_) XkbFreeKeyboard(desc(desc_), 0, True);
  // Cleared before the query below can return early, so the destructor cannot free the old map a
  // second time.
  desc_ = nullptr;
  changed_.clear();
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(dpy(display_), &opcode, &event, &error, &major, &minor)) return false;
  desc_ = XkbGetMap(dpy(display_), XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
  findThirdLevel();
  return desc_ != nullptr;
}

void XkbKeyMap::findThirdLevel() {
  thirdLevelKey_.reset();
  fourLevelType_ = -1;
  XkbDescPtr d = desc(desc_);
  if (!d || !d->map || !d->map->types || !d->map->modmap) return;
  // A type whose levels are: none, Shift, one other modifier, Shift with it.
  unsigned third = 0;
  // The loop stops as soon as a type is found, which leaves third holding that type's modifier for
  // the key search below.
  for (int t = 0; t < d->map->num_types && fourLevelType_ < 0; ++t) {
    const XkbKeyTypeRec& type = d->map->types[t];
    third = type.mods.mask & ~ShiftMask;
    // third & (third - 1) is 0 only for a single bit: 0x80 passes, 0x88 leaves 0x80 and is
    // refused.
    if (type.num_levels != 4 || !(type.mods.mask & ShiftMask) || third == 0 || (third & (third - 1)) != 0) continue;
    // The plain level needs no entry, as XKB gives the first level to modifiers a type does not
    // list.
    bool found[4] = {true, false, false, false};
    for (int e = 0; e < type.map_count; ++e) {
      const XkbKTMapEntryRec& entry = type.map[e];
      if (!entry.active) continue;
      const unsigned mods = entry.mods.mask;
      const int want = mods == ShiftMask ? 1 : mods == third ? 2 : mods == (ShiftMask | third) ? 3 : -1;
      if (want > 0 && entry.level == want) found[want] = true;
    }
    if (found[1] && found[2] && found[3]) fourLevelType_ = t;
  }
  if (fourLevelType_ < 0) return;
  for (unsigned code = d->min_key_code; code <= d->max_key_code; ++code) {
    if (XkbKeyNumGroups(d, code) == 0 || XkbKeySymEntry(d, code, 0, 0) != XK_ISO_Level3_Shift) continue;
    // The keysym alone is not enough: the key must also set the very modifier the type looks at,
    // or holding it would not reach the upper levels.
    if (d->map->modmap[code] & third) {
      thirdLevelKey_ = code;
      return;
    }
  }
  // No key reaches the upper levels, so setLevels() must not use the type.
  fourLevelType_ = -1;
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
  if (XkbKeyNumGroups(d, keycode) == 0) return {};
  const int width = XkbKeyGroupWidth(d, keycode, 0);
  KeyLevels out{};
  // A key may have fewer than four levels; the rest stay 0.
  for (int level = 0; level < 4 && level < width; ++level)
    out[level] = static_cast<std::uint32_t>(XkbKeySymEntry(d, keycode, level, 0));
  return out;
}

void XkbKeyMap::setLevels(unsigned keycode, KeyLevels levels) {
  XkbDescPtr d = desc(desc_);
  // Xlib's own record of the changes is not used, as write() builds one from changed_.
  XkbMapChangesRec ignored{};
  const bool upper = levels[2] != 0 || levels[3] != 0;
  if (!upper && levels[0] == 0 && levels[1] == 0) {
    XkbChangeTypesOfKey(d, static_cast<int>(keycode), 0, XkbGroup1Mask, nullptr, &ignored);
  } else {
    // Without a four-level type the key gets two levels and the upper two are dropped.
    const bool four = upper && fourLevelType_ >= 0;
    int type = four ? fourLevelType_ : XkbTwoLevelIndex;
    const int width = four ? 4 : 2;
    XkbChangeTypesOfKey(d, static_cast<int>(keycode), 1, XkbGroup1Mask, &type, &ignored);
    KeySym* syms = XkbResizeKeySyms(d, static_cast<int>(keycode), width);
    // The odd levels are the shifted ones: 0x61, 0, 0x62, 0 is stored as 0x61, 0x61, 0x62, 0x62.
    for (int level = 0; level < width; ++level)
      syms[level] = levels[level] != 0 || level % 2 == 0 ? levels[level] : levels[level - 1];
  }
  changed_.insert(keycode);
}

void XkbKeyMap::write() {
  if (changed_.empty()) return;
  XkbMapChangesRec changes{};
  changes.changed = XkbKeySymsMask;
  changes.first_key_sym = static_cast<KeyCode>(*changed_.begin());
  // The set is sorted, so its ends are the lowest and highest keycode: 200 and 203 send four keys
  // from 200 on.
  changes.num_key_syms = static_cast<unsigned char>(*changed_.rbegin() - *changed_.begin() + 1);
  // This only queues the request in Xlib's buffer; the caller has to flush or sync.
  XkbChangeMap(dpy(display_), desc(desc_), &changes);
  changed_.clear();
}

}  // namespace koraven::platform::qt
