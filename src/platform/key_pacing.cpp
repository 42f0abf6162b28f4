// The pacing of keys typed into another program: the table of waits, and where each one comes.
//
// One delivery: the user's modifiers up; the spare keycodes it needs borrowed (waiting a while
// for another program to give some back when none is free); the target window noted (typing
// that may stop); then run by run, the run's keysyms put on spare keycodes (after the receivers caught up, when a
// place typed with before changes); key by key, the stop check, then the key (a Ctrl or Alt key
// after the receivers caught up and held around its events, the window switch after the window
// manager settled and with its Alt up only once the grab is seen). Afterwards, once the keys have
// been quiet a while, the spare keycodes go back (after the receivers caught up).
#include "platform/key_pacing.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/text_box.h"

namespace koraven::platform {
namespace {

using namespace std::chrono_literals;
using From = WaitRule::From;

struct Row {
  Wait what;
  WaitRule rule;
};

// Every wait of the typing.
constexpr std::array<Row, 8> Rules{{
    // The user may still hold the Ctrl of the shortcut that started the typing: keys typed
    // meanwhile would get it too (and a window switch would never see its Alt come up). After
    // this long the keys go anyway.
    {Wait::UserModifiersUp, {From::Now, 1000ms, 10ms}},
    // A receiver reads a changed keyboard map when it comes to the change, and keys it had not
    // read by then would be read with the new map: a keycode typed with changes only this long
    // after the last keys. Right after a flood of keys the server and the window manager are
    // still busy with them: a Ctrl or Alt key waits as long.
    {Wait::ReceiversCatchUp, {From::LastKeys, 100ms}},
    // The window manager takes its switch key only once the flood of keys before it is done.
    {Wait::SwitchSettle, {From::LastKeys, 400ms}},
    // A window manager grabs the keyboard on its switch key and then waits for the modifier's
    // release; one that comes before the grab is in place goes unseen. So Ctrl and Alt stay down
    // this long around each event of the key they modify. Shift alone is read from the state
    // each key carries and needs no hold.
    {Wait::ModifierHold, {From::Now, 50ms}},
    // The switch key's Alt stays down until the grab has taken the keyboard, at most this long.
    {Wait::WindowManagerGrab, {From::Now, 1000ms, 5ms}},
    // The key's own passive grab came and went but the window manager has not grabbed the
    // keyboard yet: it is busy (a loaded machine). An Alt let up before its grab goes to the
    // window with the keyboard, and the switch never ends; so Alt stays down this long more.
    {Wait::WindowManagerBusy, {From::Now, 5000ms, 5ms}},
    // The spare keycodes keep their keysyms while keys keep coming. Not slept: the owner's
    // event loop runs a timer this long after the last keys.
    {Wait::QuietBeforeGiveBack, {From::LastKeys, 1000ms}},
    // Another editor on the display has borrowed every spare keycode: it gives them back this
    // long after its last keys (the quiet wait and the receivers' catching up), so a transfer
    // just after its own waits as long before it gives up on them.
    {Wait::SpareKeysFree, {From::Now, 2000ms, 20ms}},
}};
constexpr bool inOrder() {
  for (std::size_t i = 0; i < Rules.size(); ++i)
    if (static_cast<std::size_t>(Rules[i].what) != i) return false;
  return true;
}
static_assert(inOrder(), "one row per wait, in the order of Wait");

bool holdsCtrlOrAlt(const PacedKey& key) { return (key.modifiers & (shiftmask::Ctrl | shiftmask::Alt)) != 0; }

}  // namespace

const WaitRule& waitRule(Wait what) { return Rules[static_cast<std::size_t>(what)].rule; }

std::size_t KeyPacing::runEnd(const std::vector<std::uint32_t>& keysyms, std::size_t begin, std::size_t places) {
  std::set<std::uint32_t> run;
  for (std::size_t i = begin; i < keysyms.size(); ++i) {
    const std::uint32_t keysym = keysyms[i];
    if (keysym == 0 || places == 0 || run.contains(keysym)) continue;
    if (run.size() == places) return i;
    run.insert(keysym);
  }
  return keysyms.size();
}

std::vector<std::size_t> KeyPacing::runEnds(const std::vector<std::uint32_t>& keysyms, std::size_t places) {
  std::vector<std::size_t> ends;
  std::size_t begin = 0;
  do {
    begin = runEnd(keysyms, begin, places);
    ends.push_back(begin);
  } while (begin < keysyms.size());
  return ends;
}

TypingEnd KeyPacing::type(KeyboardLink& link, const std::vector<PacedKey>& keys, const StrokeGate& gate) {
  using End = KeysSent::End;
  wait(Wait::UserModifiersUp, [&] { return !link.userModifiersDown(); });
  std::vector<std::uint32_t> spare(keys.size());
  std::transform(keys.begin(), keys.end(), spare.begin(), [](const PacedKey& k) { return k.spareKeysym; });
  // The places this many keysyms the keyboard lacks want, from a key on.
  const auto lackingFrom = [&](std::size_t begin) {
    std::set<std::uint32_t> lacking(spare.begin() + static_cast<std::ptrdiff_t>(begin), spare.end());
    lacking.erase(0);
    return lacking.size();
  };
  if (const std::size_t wanted = lackingFrom(0); wanted > 0)
    wait(Wait::SpareKeysFree, [&] { return link.claimPlaces(wanted) > 0; });
  // Typing that may be stopped stops too once the keyboard has gone to another window (the user
  // clicked elsewhere): the keys must not follow it there.
  if (gate) link.noteTarget();
  // A run of keys whose missing keysyms fit the spare places together is mapped in one change,
  // however many keys it is. Before each run the places grow where another editor has given
  // back keycodes meanwhile: with few places the runs are short and each change waits.
  for (std::size_t begin = 0, end = 0; begin < keys.size(); begin = end) {
    const std::size_t wanted = lackingFrom(begin);
    end = runEnd(spare, begin, wanted > link.sparePlaces() ? link.claimPlaces(wanted) : link.sparePlaces());
    mapRun(link, keys, begin, end);
    for (std::size_t i = begin; i < end; ++i) {
      // The stop check: the typing ends early here and nowhere else.
      std::optional<End> stop;
      std::optional<KeyOnMap> at = keys[i].key;
      if (keys[i].spareKeysym != 0) at = link.placeOf(keys[i].spareKeysym);
      if (gate && !gate(i))
        stop = End::Stopped;
      else if (gate && !link.stillOnTarget())
        stop = End::KeyboardMoved;
      else if (!at || at->keycode == 0)
        stop = keys[i].spareKeysym != 0 ? End::NoFreeKey : End::NoKey;
      if (stop) {
        link.sync();
        return {i, *stop};
      }
      typeKey(link, keys[i], *at);
    }
  }
  link.sync();
  return {keys.size(), End::All};
}

void KeyPacing::mapRun(KeyboardLink& link, const std::vector<PacedKey>& keys, std::size_t begin, std::size_t end) {
  std::vector<std::uint32_t> wanted;
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint32_t keysym = keys[i].spareKeysym;
    if (keysym != 0 && std::find(wanted.begin(), wanted.end(), keysym) == wanted.end()) wanted.push_back(keysym);
  }
  const MapChange change = link.placeKeysyms(wanted);
  if (!change.changed) return;
  if (change.reusesPlaces) wait(Wait::ReceiversCatchUp);
  link.writeMap();
}

void KeyPacing::typeKey(KeyboardLink& link, const PacedKey& key, KeyOnMap at) {
  using Modifier = KeyboardLink::Modifier;
  std::vector<unsigned> held;
  if (key.modifiers & shiftmask::Ctrl) held.push_back(link.modifierKeycode(Modifier::Ctrl));
  if (key.modifiers & shiftmask::Alt) held.push_back(link.modifierKeycode(Modifier::Alt));
  if ((key.modifiers & shiftmask::Shift) || at.shift) held.push_back(link.modifierKeycode(Modifier::Shift));
  const bool holds = holdsCtrlOrAlt(key);
  if (holds) wait(Wait::ReceiversCatchUp);
  if (key.switchesWindow) wait(Wait::SwitchSettle);
  const auto hold = [&] {
    if (!holds) return;
    link.sync();
    wait(Wait::ModifierHold);
  };
  // For the switch key the grab itself is watched for: the window that has the keyboard is told
  // when a grab takes it away.
  const bool watching = key.switchesWindow && link.watchForGrab();
  for (unsigned m : held) link.press(m);
  hold();
  link.press(at.keycode);
  hold();
  link.release(at.keycode);
  hold();
  if (watching) {
    wait(Wait::WindowManagerGrab, [&] { return link.grabTaken(); });
    if (!link.grabTaken() && link.grabSeen()) wait(Wait::WindowManagerBusy, [&] { return link.grabTaken(); });
    link.stopWatchingGrab();
  }
  for (auto m = held.rbegin(); m != held.rend(); ++m) link.release(*m);
  // Out at once: the key must reach the window that has the keyboard now, before the user can
  // click elsewhere.
  link.flush();
  lastKeys_ = clock_.now();
}

void KeyPacing::giveBack(KeyboardLink& link) {
  if (!link.emptyPlaces()) return;
  wait(Wait::ReceiversCatchUp);
  link.writeMap();
}

void KeyPacing::wait(Wait what, const std::function<bool()>& done) {
  const WaitRule& rule = waitRule(what);
  const Clock::TimePoint deadline = (rule.from == From::LastKeys ? lastKeys_ : clock_.now()) + rule.length;
  const bool polled = done && rule.poll.count() > 0;
  for (;;) {
    if (polled && done()) return;
    const Clock::TimePoint now = clock_.now();
    if (now >= deadline) return;
    clock_.sleepUntil(polled ? std::min(deadline, now + rule.poll) : deadline);
  }
}

}  // namespace koraven::platform
