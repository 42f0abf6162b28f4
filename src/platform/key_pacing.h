// The pacing of keys typed into another program: what is waited for, how long, and where the
// typing may stop, over an injected clock; the keyboard's own calls stay behind KeyboardLink.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/send_keys.h"

namespace koraven::platform {

// What typing into another program waits for.
enum class Wait {
  UserModifiersUp,      // the user's own Shift, Ctrl and Alt (of the shortcut that started it) up
  ReceiversCatchUp,     // the receivers have read the keys typed so far
  SwitchSettle,         // the window manager is done with the keys before a window switch
  ModifierHold,         // a Ctrl or Alt held around the key it modifies
  WindowManagerGrab,    // the window manager has taken the keyboard on its switch key
  WindowManagerBusy,    // a window manager that took the switch key, still to grab the keyboard
  QuietBeforeGiveBack,  // no keys for a while: the spare keycodes go back
  SpareKeysFree,        // another program gives back spare keycodes it borrowed
};

struct WaitRule {
  enum class From { Now, LastKeys };
  From from;
  std::chrono::milliseconds length;   // the wait, or the longest one for a wait on a condition
  std::chrono::milliseconds poll{0};  // how often its condition is asked (0: it has none)
};

// The rule of each wait (the table is in key_pacing.cpp).
const WaitRule& waitRule(Wait what);

// A spare keycode's column a keysym is typed with.
struct KeyOnMap {
  unsigned keycode = 0;
  bool shift = false;  // the keysym sits in the shifted column
};

// One stroke as the keyboard types it.
struct PacedKey {
  KeyOnMap key;                    // a key of the keyboard's own map; keycode 0: none
  std::uint32_t spareKeysym = 0;   // a keysym the keyboard lacks: typed on a spare keycode
  int modifiers = 0;               // shiftmask bits held with it
  bool switchesWindow = false;     // Alt+Tab: Alt stays down until the window manager has the keyboard
};

// Where a typing ended: `at` is the first key not typed (all keys: their count), `end` why.
struct TypingEnd {
  std::size_t at = 0;
  KeysSent::End end = KeysSent::End::All;
  bool operator==(const TypingEnd&) const = default;
};

// What one keyboard-map change did to the spare keycodes.
struct MapChange {
  bool changed = false;       // some keycode holds another keysym now: the map must be written
  bool reusesPlaces = false;  // some of them were typed with before
};

// The keyboard the keys go out on. Each call is one request or query; none of them waits.
class KeyboardLink {
 public:
  enum class Modifier { Ctrl, Alt, Shift };

  KeyboardLink() = default;
  KeyboardLink(const KeyboardLink&) = delete;
  KeyboardLink& operator=(const KeyboardLink&) = delete;
  virtual ~KeyboardLink() = default;

  // Key events, queued until flushed or synced.
  virtual void press(unsigned keycode) = 0;
  virtual void release(unsigned keycode) = 0;
  virtual unsigned modifierKeycode(Modifier modifier) = 0;
  // Sends what is queued at once.
  virtual void flush() = 0;
  // Sends what is queued and returns once the server has handled it.
  virtual void sync() = 0;

  // Shift, Ctrl or Alt held down on the real keyboard.
  virtual bool userModifiersDown() = 0;
  // Starts watching the window that has the keyboard for a grab taking it away; false when no
  // window has it (nothing to watch).
  virtual bool watchForGrab() = 0;
  // A grab took the keyboard from the watched window since watchForGrab (and has not ended).
  virtual bool grabTaken() = 0;
  // Some grab took the keyboard since watchForGrab, whether or not it has ended: the passive
  // grab on the switch key tells a window manager takes the key.
  virtual bool grabSeen() = 0;
  virtual void stopWatchingGrab() = 0;

  // Remembers the top-level window that has the keyboard now.
  virtual void noteTarget() = 0;
  // The keyboard is still in that window (true when none was noted).
  virtual bool stillOnTarget() = 0;

  // Borrows more spare keycodes, while free ones are there (none that another program has
  // borrowed), until they have `wanted` places; returns how many places they have now.
  virtual std::size_t claimPlaces(std::size_t wanted) = 0;
  // How many keysyms the borrowed spare keycodes hold at once.
  virtual std::size_t sparePlaces() const = 0;
  // Gives each keysym without a place one: an empty place, else one holding a keysym the list
  // does not need. Written by writeMap.
  virtual MapChange placeKeysyms(const std::vector<std::uint32_t>& keysyms) = 0;
  // Where a keysym is typed now; nothing when it has no place.
  virtual std::optional<KeyOnMap> placeOf(std::uint32_t keysym) const = 0;
  // Empties every place and lets the spare keycodes go once written; false when nothing is
  // borrowed. Written by writeMap.
  virtual bool emptyPlaces() = 0;
  // Writes the changed keycodes to the keyboard map, in one change (and gives back what
  // emptyPlaces let go).
  virtual void writeMap() = 0;
};

// Types keys into whichever window has the keyboard, paced so that the receivers, the window
// manager and the user's own hands keep up. Keys with nothing in between go out without waits.
class KeyPacing {
 public:
  // Asked before the key at an index is typed; false stops the typing there.
  using StrokeGate = std::function<bool(std::size_t)>;

  explicit KeyPacing(Clock& clock) : clock_(clock) {}

  // Types the keys in order. With a gate, each key is first the stop check's: the gate, and the
  // keyboard still in the window it was in when the typing began. A key with neither a keycode
  // nor a spare keysym, or whose keysym gets no spare place, ends the typing there: no
  // character is left out.
  TypingEnd type(KeyboardLink& link, const std::vector<PacedKey>& keys, const StrokeGate& gate = {});
  // Empties the spare keycodes once the receivers have read the keys typed with them.
  void giveBack(KeyboardLink& link);

  // Where the runs of keys end that one keyboard-map change each serves: a run holds at most
  // `places` different keysyms that need a spare place (0 in keysyms: a key that needs none).
  // Always ends with keysyms.size().
  static std::vector<std::size_t> runEnds(const std::vector<std::uint32_t>& keysyms, std::size_t places);
  // The end of the run that begins at `begin`.
  static std::size_t runEnd(const std::vector<std::uint32_t>& keysyms, std::size_t begin, std::size_t places);

 private:
  void mapRun(KeyboardLink& link, const std::vector<PacedKey>& keys, std::size_t begin, std::size_t end);
  void typeKey(KeyboardLink& link, const PacedKey& key, KeyOnMap at);
  // Waits as the rule of `what` says; a wait with a condition ends as soon as `done` holds.
  void wait(Wait what, const std::function<bool()>& done = {});

  Clock& clock_;
  Clock::TimePoint lastKeys_{};  // when the last key went out
};

}  // namespace koraven::platform
