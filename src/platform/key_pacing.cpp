// The pacing of keys typed into another program: the table of waits, and where each one comes.
//
// One delivery: the user's modifiers up; the spare keycodes it needs borrowed (waiting a while
// for another program to give some back when none is free); the target window noted (typing
// that may stop); then key by key, the stop check, a keyboard-map change when the key's keysym has
// no place (each place it changes only once the receivers have read the keys typed with it),
// then the key (a Ctrl or Alt key after the receivers caught up and held around its events, the
// window switch after the window manager settled and with its Alt up only once the grab is
// seen). Afterwards, once the keys have been quiet a while, the spare keycodes go back (after the
// receivers caught up).
#include "platform/key_pacing.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <unordered_map>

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
constexpr std::array<Row, 10> Rules{{
    // The user may still hold the Ctrl of the shortcut that started the typing: keys typed
    // meanwhile would get it too (and a window switch would never see its Alt come up). After
    // this long the keys go anyway.
    {Wait::UserModifiersUp, {From::Now, 1000ms, 10ms}},
    // A receiver reads a changed keyboard map when it comes to the change, and keys it had not
    // read by then would be read with the new map: a spare key's level typed with changes only
    // this long after the last key typed with it (unless the receiver says it has read them).
    // Right after a flood of keys the server and the window manager are still busy with them: a
    // Ctrl or Alt key waits as long.
    {Wait::ReceiversCatchUp, {From::LastKeys, 100ms}},
    // The window manager takes its switch key only once the flood of keys before it is done.
    {Wait::SwitchSettle, {From::LastKeys, 400ms}},
    // On each change of the keyboard map (ours while typing, or another program's) the window
    // manager binds its own keys again (openbox takes about a tenth of a second each time, so
    // changes made in a burst leave it seconds behind), and a switch key that comes meanwhile
    // goes to the window with the keyboard: typed there, and no switch. So the switch key waits
    // until the window manager has answered a request sent after the last change, at most this
    // long.
    {Wait::WindowManagerCaughtUp, {From::Now, 10000ms, 2ms}},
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
    // A receiver that answers pings says when it has read the keys typed so far: a place typed
    // with changes once it has, however busy it is. One that does not answer goes on as the
    // receivers that cannot.
    {Wait::ReceiverAnswers, {From::Now, 2000ms, 1ms}},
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

std::vector<PlaceChoice> KeyPacing::choosePlaces(const std::vector<std::uint32_t>& keysyms, std::size_t at,
                                                 const std::vector<std::uint32_t>& places,
                                                 const std::vector<std::chrono::milliseconds>& settleIn) {
  // An empty place is needed by nothing; one whose keysym never comes again only just after it.
  constexpr std::size_t Never = std::numeric_limits<std::size_t>::max();
  const std::set<std::uint32_t> placed(places.begin(), places.end());
  std::unordered_map<std::uint32_t, std::size_t> firstUse;
  std::vector<std::uint32_t> incoming;  // in the order they are first typed
  for (std::size_t i = at; i < keysyms.size(); ++i) {
    const std::uint32_t keysym = keysyms[i];
    if (keysym != 0 && firstUse.emplace(keysym, i).second && !placed.contains(keysym)) incoming.push_back(keysym);
  }
  struct Need {
    std::size_t next;  // the key that next types the place's keysym
    std::size_t place;
  };
  std::vector<Need> needs;
  for (std::size_t p = 0; p < places.size(); ++p) {
    const auto use = firstUse.find(places[p]);
    needs.push_back({places[p] == 0 ? Never : use == firstUse.end() ? Never - 1 : use->second, p});
  }
  std::stable_sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) { return a.next > b.next; });
  // A place whose keysym comes back before the one that would take it is better left as it is.
  const auto worth = [&](const std::vector<Need>& from) {
    std::vector<PlaceChoice> choices;
    for (std::size_t j = 0; j < incoming.size() && j < from.size() && firstUse.at(incoming[j]) < from[j].next; ++j)
      choices.push_back({from[j].place, incoming[j]});
    return choices;
  };
  const std::size_t wanted = worth(needs).size();
  if (wanted == 0) return {};
  // The change waits until as many places have settled as it wants; the ones settled by then
  // are taken, so it waits no longer than for those needed latest, and often less.
  std::vector<std::chrono::milliseconds> settling(settleIn);
  std::nth_element(settling.begin(), settling.begin() + static_cast<std::ptrdiff_t>(wanted - 1), settling.end());
  const std::chrono::milliseconds by = settling[wanted - 1];
  std::erase_if(needs, [&](const Need& n) { return settleIn[n.place] > by; });
  return worth(needs);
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
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The stop check: the typing ends early here and nowhere else.
    std::optional<End> stop;
    std::optional<KeyOnMap> at = keys[i].key;
    if (gate && !gate(i)) {
      stop = End::Stopped;
    } else if (gate && !link.stillOnTarget()) {
      stop = End::KeyboardMoved;
    } else if (spare[i] != 0) {
      at = placeOf(link, spare[i]);
      if (!at) {
        // The places grow where another editor has given back keycodes meanwhile: with few
        // places the changes are many and each waits.
        if (const std::size_t wanted = lackingFrom(i); wanted > link.places().size()) link.claimPlaces(wanted);
        changeMap(link, spare, i);
        at = placeOf(link, spare[i]);
      }
      if (!at) stop = End::NoFreeKey;
    } else if (at->keycode == 0) {
      stop = End::NoKey;
    }
    if (stop) {
      link.sync();
      return {i, *stop};
    }
    typeKey(link, keys[i], *at);
  }
  link.sync();
  return {keys.size(), End::All};
}

std::optional<KeyOnMap> KeyPacing::placeOf(KeyboardLink& link, std::uint32_t keysym) const {
  const std::vector<std::uint32_t> places = link.places();
  const auto at = std::find(places.begin(), places.end(), keysym);
  if (at == places.end()) return std::nullopt;
  return link.keyOfPlace(static_cast<std::size_t>(at - places.begin()));
}

void KeyPacing::changeMap(KeyboardLink& link, const std::vector<std::uint32_t>& keysyms, std::size_t at) {
  const std::vector<std::uint32_t> places = link.places();
  std::vector<std::chrono::milliseconds> settleIn(places.size(), 0ms);
  const Clock::TimePoint now = clock_.now();
  const auto catchUp = waitRule(Wait::ReceiversCatchUp).length;
  for (std::size_t p = 0; p < places.size(); ++p)
    if (const auto typed = lastTyped_.find(link.keyOfPlace(p)); typed != lastTyped_.end())
      settleIn[p] = std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(typed->second + catchUp - now));
  const std::vector<PlaceChoice> choices = choosePlaces(keysyms, at, places, settleIn);
  if (choices.empty()) return;
  // Only the places that change matter: the receivers read the keys typed on the others the same
  // with either map.
  std::optional<Clock::TimePoint> typedWith;
  for (const PlaceChoice& choice : choices)
    if (const auto typed = lastTyped_.find(link.keyOfPlace(choice.place)); typed != lastTyped_.end())
      typedWith = std::max(typedWith.value_or(typed->second), typed->second);
  if (typedWith) receiversCatchUp(link, *typedWith);
  for (const PlaceChoice& choice : choices) link.setPlace(choice.place, choice.keysym);
  link.writeMap();
}

void KeyPacing::typeKey(KeyboardLink& link, const PacedKey& key, KeyOnMap at) {
  using Modifier = KeyboardLink::Modifier;
  std::vector<unsigned> held;
  if (key.modifiers & shiftmask::Ctrl) held.push_back(link.modifierKeycode(Modifier::Ctrl));
  if (key.modifiers & shiftmask::Alt) held.push_back(link.modifierKeycode(Modifier::Alt));
  if ((key.modifiers & shiftmask::Shift) || (at.level & level::Shift))
    held.push_back(link.modifierKeycode(Modifier::Shift));
  if (at.level & level::Third) held.push_back(link.modifierKeycode(Modifier::Third));
  const bool holds = holdsCtrlOrAlt(key);
  if (holds) wait(Wait::ReceiversCatchUp);
  if (key.switchesWindow) {
    wait(Wait::SwitchSettle);
    if (link.askWindowManagerToAnswer()) wait(Wait::WindowManagerCaughtUp, [&] { return link.windowManagerAnswered(); });
  }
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
  if (key.spareKeysym != 0) lastTyped_[at] = lastKeys_;
}

void KeyPacing::giveBack(KeyboardLink& link) {
  if (!link.emptyPlaces()) return;
  std::optional<Clock::TimePoint> typedWith;
  for (const auto& [key, typed] : lastTyped_) typedWith = std::max(typedWith.value_or(typed), typed);
  // Not asked to answer: by now the keyboard is mostly back in the editor, which runs this.
  if (typedWith) wait(Wait::ReceiversCatchUp, {}, typedWith);
  link.writeMap();
  lastTyped_.clear();
}

void KeyPacing::receiversCatchUp(KeyboardLink& link, Clock::TimePoint typedWith) {
  // Asked even long after the keys: a busy receiver may be further behind than any fixed wait.
  if (link.askReceiverToAnswer())
    wait(Wait::ReceiverAnswers, [&] { return link.receiverAnswered(); });
  else
    wait(Wait::ReceiversCatchUp, {}, typedWith);
}

void KeyPacing::wait(Wait what, const std::function<bool()>& done, std::optional<Clock::TimePoint> since) {
  const WaitRule& rule = waitRule(what);
  const Clock::TimePoint from = rule.from == From::LastKeys ? since.value_or(lastKeys_) : clock_.now();
  const Clock::TimePoint deadline = from + rule.length;
  const bool polled = done && rule.poll.count() > 0;
  for (;;) {
    if (polled && done()) return;
    const Clock::TimePoint now = clock_.now();
    if (now >= deadline) return;
    clock_.sleepUntil(polled ? std::min(deadline, now + rule.poll) : deadline);
  }
}

}  // namespace koraven::platform
