// The display's record of the spare keycodes lent out.
#include "platform/qt/keycode_ledger.h"

#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace koraven::platform::qt {

namespace {
// Keeps a list of borrowed keycodes in a property of the X root window, where other clients of the
// display can read it. read() and write() convert between that flat list of longs and BorrowedKey
// entries. Each borrower is identified by a selection it owns: ownClaim() takes one, alive() asks
// whether a claim still has an owner, and giveBackForsaken() uses the answer to clear entries of
// borrowers that have gone. It changes only the list and map in memory, so the caller has to write
// both back.
Display* dpy(void* d) { return static_cast<Display*>(d); }
// Keycode, owner and four keysyms make 6 fields; two entries take 12 longs.
constexpr long FieldsPerEntry = 2 + std::tuple_size_v<KeyLevels>;
}  // namespace

KeycodeLedger::~KeycodeLedger() {
  // Destroying the window gives up the selection, so other editors then see this claim as gone.
  if (claimWindow_) XDestroyWindow(dpy(display_), claimWindow_);
}

// False makes the server create the atom if it does not exist yet.
unsigned long KeycodeLedger::atom(const char* name) { return XInternAtom(dpy(display_), name, False); }

std::vector<BorrowedKey> KeycodeLedger::read() {
  if (!property_) property_ = atom("_KORAVEN_BORROWED_KEYCODES");
  Display* d = dpy(display_);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<BorrowedKey> entries;
  // The limit is 4096 fields. X keycodes run from 8 to 255, so one entry for each takes 248 * 6 =
  // 1488.
  if (XGetWindowProperty(d, DefaultRootWindow(d), property_, 0, 4096, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data && type == XA_CARDINAL && format == 32) {
    // Format-32 data comes as longs.
    const auto* fields = reinterpret_cast<const unsigned long*>(data);
    // An incomplete tail is ignored: of 13 fields, entries are read at 0 and 6, and the last field
    // is left.
    for (unsigned long i = 0; i + FieldsPerEntry <= count; i += FieldsPerEntry) {
      BorrowedKey entry{static_cast<unsigned>(fields[i]), fields[i + 1], {}};
      for (std::size_t level = 0; level < entry.placed.size(); ++level)
        entry.placed[level] = static_cast<std::uint32_t>(fields[i + 2 + level]);
      entries.push_back(entry);
    }
  }
  // Freed outside the check, so that data of an unexpected type or format is released too.
  if (data) XFree(data);
  return entries;
}

void KeycodeLedger::write(const std::vector<BorrowedKey>& entries) {
  if (!property_) property_ = atom("_KORAVEN_BORROWED_KEYCODES");
  Display* d = dpy(display_);
  if (entries.empty()) {
    // No property and an empty list mean the same: read() returns no entries for either.
    XDeleteProperty(d, DefaultRootWindow(d), property_);
    return;
  }
  std::vector<unsigned long> fields;
  for (const BorrowedKey& e : entries) {
    fields.insert(fields.end(), {e.keycode, e.owner});
    fields.insert(fields.end(), e.placed.begin(), e.placed.end());
  }
  XChangeProperty(d, DefaultRootWindow(d), property_, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(fields.data()), static_cast<int>(fields.size()));
}

unsigned long KeycodeLedger::ownClaim() {
  if (claim_) return claim_;
  Display* d = dpy(display_);
  // A name no other editor takes, now or later: atoms outlive their users.
  std::random_device random;
  const std::string name = "_KORAVEN_KEYCODE_CLAIM_" + std::to_string(getpid()) + "_" + std::to_string(random());
  // The window is never mapped; it exists to own the selection.
  claimWindow_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  claim_ = atom(name.c_str());
  XSetSelectionOwner(d, claim_, claimWindow_, CurrentTime);
  return claim_;
}

bool KeycodeLedger::alive(unsigned long owner) {
  // The own claim is answered without asking the server.
  return owner == claim_ || XGetSelectionOwner(dpy(display_), owner) != None;
}

bool KeycodeLedger::giveBackForsaken(std::vector<BorrowedKey>& entries, XkbKeyMap& map) {
  bool changed = false;
  std::erase_if(entries, [&](const BorrowedKey& e) {
    if (alive(e.owner)) return false;
    // A keycode that holds something else now belongs to a layout loaded since: it stays.
    if (e.keycode >= map.minKeycode() && e.keycode <= map.maxKeycode() && !map.isEmpty(e.keycode) &&
        map.levels(e.keycode) == e.placed)
      map.setLevels(e.keycode, {});
    // Set even when the keycode was left alone, because the entry is dropped and the record has to
    // be written again.
    changed = true;
    return true;
  });
  return changed;
}

}  // namespace koraven::platform::qt
