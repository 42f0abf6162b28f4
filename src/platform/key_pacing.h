// The pacing of keys typed into another program: what is waited for, how long, and where the
// typing may stop, over an injected clock; the keyboard's own calls stay behind KeyboardLink.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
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
  WindowManagerCaughtUp,  // the window manager has read the keyboard map changes before a switch
  ModifierHold,         // a Ctrl or Alt held around the key it modifies
  WindowManagerGrab,    // the window manager has taken the keyboard on its switch key
  WindowManagerBusy,    // a window manager that took the switch key, still to grab the keyboard
  QuietBeforeGiveBack,  // no keys for a while: the spare keycodes go back
  SpareKeysFree,        // another program gives back spare keycodes it borrowed
  ReceiverAnswers,      // the window the keys go to answers once it has read them all
};

struct WaitRule {
  enum class From { Now, LastKeys };
  From from;
  std::chrono::milliseconds length;   // the wait, or the longest one for a wait on a condition
  std::chrono::milliseconds poll{0};  // how often its condition is asked (0: it has none)
};

// The rule of each wait (the table is in key_pacing.cpp).
const WaitRule& waitRule(Wait what);

// A key and the level of it a keysym is typed with.
struct KeyOnMap {
  unsigned keycode = 0;
  int level = 0;  // bit 0: with Shift; bit 1: with the third-level key
  bool operator==(const KeyOnMap&) const = default;
  auto operator<=>(const KeyOnMap&) const = default;
};
namespace level {
inline constexpr int Shift = 1, Third = 2;
}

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

// One keysym put on a spare place in a keyboard-map change.
struct PlaceChoice {
  std::size_t place = 0;
  std::uint32_t keysym = 0;
  bool operator==(const PlaceChoice&) const = default;
};

// The keyboard the keys go out on. Each call is one request or query; none of them waits.
class KeyboardLink {
 public:
  enum class Modifier { Ctrl, Alt, Shift, Third };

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

  // Asks the window that has the keyboard to answer once it has read every event sent to it so
  // far; false when it cannot answer (it takes no part in the window manager's ping).
  virtual bool askReceiverToAnswer() = 0;
  // The answer to the last ask has come.
  virtual bool receiverAnswered() = 0;

  // Asks the window manager to answer once it has read everything sent to it so far (keyboard map
  // changes among it); false when it cannot be asked.
  virtual bool askWindowManagerToAnswer() = 0;
  // The answer to the last ask has come.
  virtual bool windowManagerAnswered() = 0;

  // Remembers the top-level window that has the keyboard now.
  virtual void noteTarget() = 0;
  // The keyboard is still in that window (true when none was noted).
  virtual bool stillOnTarget() = 0;

  // Borrows more spare keycodes, while free ones are there (none that another program has
  // borrowed), until they have `wanted` places; returns how many places they have now. Each
  // spare keycode gives a place for each level it can be typed with.
  virtual std::size_t claimPlaces(std::size_t wanted) = 0;
  // The keysym each place of the borrowed spare keycodes holds (0: none), in an order that holds
  // until the next claim or writeMap.
  virtual std::vector<std::uint32_t> places() const = 0;
  // Where the keysym on a place is typed.
  virtual KeyOnMap keyOfPlace(std::size_t place) const = 0;
  // Puts a keysym on a place. Written by writeMap.
  virtual void setPlace(std::size_t place, std::uint32_t keysym) = 0;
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

  // The keyboard-map change made before the key at `at`, whose keysym has no place (0 in
  // keysyms: a key that needs none; `places`: what each place holds; `settleIn`: how long until
  // the receivers have read the keys typed with each place, 0 for one that may change now).
  // Every keysym still to come that has no place gets one, in the order they come, while a place
  // is there whose keysym is needed later than it (or never again, or an empty one); those needed
  // latest are taken first, from the places settled by the time as many places have settled as
  // the change would take. So the keysyms that recur keep their places through the whole typing,
  // one change serves as many keys as it can, and it waits as little as it can.
  static std::vector<PlaceChoice> choosePlaces(const std::vector<std::uint32_t>& keysyms, std::size_t at,
                                               const std::vector<std::uint32_t>& places,
                                               const std::vector<std::chrono::milliseconds>& settleIn);

 private:
  // Puts the keysyms the key at `at` and the keys after it lack on places, in one change.
  void changeMap(KeyboardLink& link, const std::vector<std::uint32_t>& keysyms, std::size_t at);
  std::optional<KeyOnMap> placeOf(KeyboardLink& link, std::uint32_t keysym) const;
  // Returns once the receivers have read the keys typed until `typedWith`: the window the keys go
  // to answers, or the rule's time has passed.
  void receiversCatchUp(KeyboardLink& link, Clock::TimePoint typedWith);
  void typeKey(KeyboardLink& link, const PacedKey& key, KeyOnMap at);
  // Waits as the rule of `what` says (a rule from the last keys counts from `since` when given);
  // a wait with a condition ends as soon as `done` holds.
  void wait(Wait what, const std::function<bool()>& done = {}, std::optional<Clock::TimePoint> since = {});

  Clock& clock_;
  Clock::TimePoint lastKeys_{};  // when the last key went out
  // When each spare key's level was last typed with: it may hold another keysym only once the
  // receivers have read those keys.
  std::map<KeyOnMap, Clock::TimePoint> lastTyped_;
};

}  // namespace koraven::platform
