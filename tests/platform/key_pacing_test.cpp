// The pacing of keys typed into other programs, on a fake clock: when each key goes out, what
// it waits for, and where the typing stops.
#include "platform/key_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_keyboard_link.h"
#include "platform/text_box.h"

namespace koraven::platform {
namespace {

using namespace std::chrono_literals;
using fake::FakeClock;
using fake::FakeKeyboardLink;
using End = KeysSent::End;

// Types hand-built lists of keys through a KeyPacing into a fake keyboard link and compares what
// went out, and when, with an expected text. The pacing and the link are built on one fake clock,
// so a wait shows up as a jump in the text's @ times, in milliseconds. The user, the window
// manager and the receiving programs are played by settings on the link, made before the typing
// they affect. Further tests check the choice of places by itself and type a long text while
// recording every press.
constexpr std::uint32_t KoKai = 0x1000E01, KhoKhai = 0x1000E02, KhoKhuat = 0x1000E03;

PacedKey plain(unsigned keycode) { return {.key = {keycode, false}}; }
PacedKey shifted(unsigned keycode) { return {.key = {keycode, level::Shift}}; }
PacedKey onLevel(unsigned keycode, int levels) { return {.key = {keycode, levels}}; }
PacedKey withCtrl(unsigned keycode) { return {.key = {keycode, false}, .modifiers = shiftmask::Ctrl}; }
// The switchesWindow mark brings the longer settling, the question to the window manager and the
// wait for its grab. A key that only has modifiers, as from withCtrl, gets the shorter waits.
PacedKey altTab() { return {.key = {23, false}, .modifiers = shiftmask::Alt, .switchesWindow = true}; }
// There is no keycode to press yet: the keysym first has to be mapped onto a spare one, seen in
// the timelines as "map" and then keycode 200 plus the place.
PacedKey lacking(std::uint32_t keysym) { return {.spareKeysym = keysym}; }
// Neither a keycode nor a keysym is set, which ends the typing with End::NoKey.
PacedKey typesNothing() { return {}; }

// The clock has to be declared before the link and the pacing, since members are built in that
// order and both are built from it. A new Rig starts at 0 with no keys typed and no places filled,
// so cases do not affect each other.
struct Rig {
  explicit Rig(std::size_t places = 0) : link(clock, places) {}
  FakeClock clock;
  FakeKeyboardLink link;
  KeyPacing pacing{clock};
};

TEST(KeyPacing, KeysWithNothingBetweenThemGoOutWithoutAnyWait) {
  Rig rig;
  // a, b, A (the a key's shifted level, typed with Shift), then a key's third level (with the
  // third-level key) and its fourth (with both).
  EXPECT_EQ(rig.pacing.type(rig.link, {plain(38), plain(56), shifted(38), onLevel(39, level::Third),
                                       onLevel(39, level::Shift | level::Third)}),
            (TypingEnd{5, End::All}));
  // Modifiers go down before their key and come up in reverse order after it: +50 +92 +39 -39 -92
  // -50. A flush follows each key, and one sync ends the whole call.
  EXPECT_EQ(rig.link.timeline(),
            "@0 +38 -38 flush +56 -56 flush +50 +38 -38 -50 flush +92 +39 -39 -92 flush +50 +92 +39 -39 -92 -50 flush sync");
  // The timeline writes a time only when it changes, so a sleep of no length would not show there;
  // the count does.
  EXPECT_EQ(rig.clock.sleeps, 0);
}

// No character is left out: the typing stops at the first one it cannot type, and says why.
TEST(KeyPacing, ACharacterThatCannotBeTypedEndsTheTypingThere) {
  struct Case {
    const char* what;
    std::size_t places;
    std::optional<std::chrono::milliseconds> freeAt;  // another program holds the spare keycodes until then
    std::vector<PacedKey> keys;
    // The number is how many keys went out before the end, so {1, ...} means that the second key
    // stopped the typing.
    TypingEnd end;
    const char* timeline;
  };
  // The wait for spare keycodes comes before the first key, not at the character that needs one:
  // with none to be had, even the plain 38 goes out at 2000, and with keycodes free at 300
  // everything goes at 300. A key that nothing types causes no such wait, so its case stays at 0.
  const Case cases[] = {
      {"no key types it (a control byte)", 2, std::nullopt, {plain(38), typesNothing(), plain(56)}, {1, End::NoKey},
       "@0 +38 -38 flush sync"},
      {"the spare keycodes are all borrowed by another editor, which keeps them", 2, 1h,
       {plain(38), lacking(KoKai), plain(56)}, {1, End::NoFreeKey}, "@2000 +38 -38 flush sync"},
      {"the other editor gives them back a moment later: the typing waits for them", 2, 300ms,
       {plain(38), lacking(KoKai), plain(56)}, {3, End::All}, "@300 +38 -38 flush map +200 -200 flush +56 -56 flush sync"},
      {"the display has no spare keycode at all", 0, std::nullopt, {plain(38), lacking(KoKai), plain(56)},
       {1, End::NoFreeKey}, "@2000 +38 -38 flush sync"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.places);
    rig.link.freeAt = c.freeAt;
    // The gate lets every key pass, so only a key that cannot be typed can end the typing early.
    EXPECT_EQ(rig.pacing.type(rig.link, c.keys, [](std::size_t) { return true; }), c.end);
    EXPECT_EQ(rig.link.timeline(), c.timeline);
  }
}

// Each wait where its rule puts it, seen as the times the keys go out at.
TEST(KeyPacing, EachWaitComesWhereItBelongsAndLastsAsLongAsItsRule) {
  struct Case {
    const char* what;
    std::size_t places;
    std::function<void(FakeKeyboardLink&)> play;  // the user, the window manager
    // Each inner list is one call of type on the same pacing, which remembers when the earlier
    // keys went out and what its places hold.
    std::vector<std::vector<PacedKey>> deliveries;
    std::chrono::milliseconds gap;  // between the deliveries
    const char* timeline;
  };
  // With the link's defaults no grab comes, receivers and window manager are not asked anything,
  // and the user holds no modifier. Waits for receivers then last their fixed 100 ms.
  const auto none = [](FakeKeyboardLink&) {};
  // The times add up from the rules. Ctrl+V after a key typed at 0 waits 100 for the receivers,
  // then 50 after each step: Ctrl down at 100, V down at 150, V up at 200, Ctrl up at 250. Alt+Tab
  // settles until 400, so its last hold ends at 550; Alt comes up then or at the grab, whichever
  // is later. With no grab it comes up 1000 after the last hold, as in 100 + 50 + 1000 = 1150.
  const Case cases[] = {
      {"Ctrl+V right after typed keys: the receivers catch up, then Ctrl is held around V", 0, none,
       {{plain(38)}, {withCtrl(55)}}, 0ms,
       "@0 +38 -38 flush sync @100 +37 sync @150 +55 sync @200 -55 sync @250 -37 flush sync"},
      {"Ctrl+V long after the last keys goes at once", 0, none, {{plain(38)}, {withCtrl(55)}}, 500ms,
       "@0 +38 -38 flush sync @500 +37 sync @550 +55 sync @600 -55 sync @650 -37 flush sync"},
      {"Alt+Tab after typed keys: the window manager settles first, Alt stays down until its grab", 0,
       [](FakeKeyboardLink& l) { l.grabAt = 620ms; }, {{plain(38), altTab()}}, 0ms,
       "@0 +38 -38 flush @400 watch +64 sync @450 +23 sync @500 -23 sync @620 unwatch -64 flush sync"},
      {"a grab that has come by the last hold lets Alt up at once", 0,
       [](FakeKeyboardLink& l) { l.grabAt = 470ms; }, {{plain(38), altTab()}}, 0ms,
       "@0 +38 -38 flush @400 watch +64 sync @450 +23 sync @500 -23 sync @550 unwatch -64 flush sync"},
      {"a busy window manager took the key but grabs the keyboard only later: Alt stays down for it", 0,
       [](FakeKeyboardLink& l) {
         // This is what stretches the wait: without it Alt would come up at 1150, long before the
         // grab at 2500.
         l.passiveGrab = true;
         l.grabAt = 2500ms;
       },
       {{altTab()}}, 0ms, "@0 watch +64 sync @50 +23 sync @100 -23 sync @2500 unwatch -64 flush sync"},
      {"a grab that never comes: Alt comes up after the longest grab wait", 0, none, {{altTab()}}, 0ms,
       "@0 watch +64 sync @50 +23 sync @100 -23 sync @1150 unwatch -64 flush sync"},
      {"the switch key waits until the window manager has answered (it has read the map changes), "
       "after the settling", 0,
       [](FakeKeyboardLink& l) {
         // The question goes out only after the settling, so the two waits add up: 400 + 80 = 480.
         l.windowManagerAnswersAfter = 80ms;
         // The grab falls inside the last hold, from 580 to 630, so it adds nothing and Alt comes
         // up at 630.
         l.grabAt = 600ms;
       },
       {{plain(38), altTab()}}, 0ms,
       "@0 +38 -38 flush @400 ask-wm @480 watch +64 sync @530 +23 sync @580 -23 sync @630 unwatch -64 flush sync"},
      {"a window manager that never answers: the switch key goes after the longest wait for it", 0,
       [](FakeKeyboardLink& l) {
         // An hour lies far beyond the longest wait of 10000 ms, so the answer plays no part.
         l.windowManagerAnswersAfter = 1h;
         // The last hold ends at 10150, so Alt stays down 50 ms more for this grab.
         l.grabAt = 10200ms;
       },
       {{altTab()}}, 0ms, "@0 ask-wm @10000 watch +64 sync @10050 +23 sync @10100 -23 sync @10200 unwatch -64 flush sync"},
      {"only the switch key asks the window manager", 0, [](FakeKeyboardLink& l) { l.windowManagerAnswersAfter = 80ms; },
       {{plain(38), withCtrl(55)}}, 0ms, "@0 +38 -38 flush @100 +37 sync @150 +55 sync @200 -55 sync @250 -37 flush sync"},
      {"no window has the keyboard: no grab to wait for", 0, [](FakeKeyboardLink& l) { l.windowHasKeyboard = false; },
       {{altTab()}}, 0ms, "@0 +64 sync @50 +23 sync @100 -23 sync @150 -64 flush sync"},
      {"the user still holds a modifier: the keys wait until it is up", 0,
       [](FakeKeyboardLink& l) { l.userModifiersUpAt = 230ms; }, {{plain(38), plain(56)}}, 0ms,
       "@230 +38 -38 flush +56 -56 flush sync"},
      {"the user's modifier stays down: the keys go after the longest wait", 0,
       [](FakeKeyboardLink& l) { l.userModifiersUpAt = 1h; }, {{plain(38)}}, 0ms, "@1000 +38 -38 flush sync"},
      {"the keysyms the keyboard lacks are mapped together while places are free; a place typed "
       "with changes only once the receivers have read its keys",
       2, none, {{lacking(KoKai), lacking(KhoKhai), plain(38), lacking(KoKai), lacking(KhoKhuat)}}, 0ms,
       "@0 map +200 -200 flush +201 -201 flush +38 -38 flush +200 -200 flush @100 map +200 -200 flush sync"},
      {"a receiver that answers says when it has read the keys: the change waits for its answer", 2,
       [](FakeKeyboardLink& l) { l.answersAfter = 30ms; },
       {{lacking(KoKai), lacking(KhoKhai), lacking(KhoKhuat)}}, 0ms,
       "@0 map +200 -200 flush +201 -201 flush ping @30 map +200 -200 flush sync"},
      {"however long a busy receiver takes to answer", 2, [](FakeKeyboardLink& l) { l.answersAfter = 700ms; },
       {{lacking(KoKai), lacking(KhoKhai), lacking(KhoKhuat)}}, 0ms,
       "@0 map +200 -200 flush +201 -201 flush ping @700 map +200 -200 flush sync"},
      {"it is asked even long after the keys: a busy receiver may be further behind than that", 2,
       [](FakeKeyboardLink& l) { l.answersAfter = 30ms; }, {{lacking(KoKai), lacking(KhoKhai)}, {lacking(KhoKhuat)}},
       500ms, "@0 map +200 -200 flush +201 -201 flush sync @500 ping @530 map +200 -200 flush sync"},
      {"a receiver that never answers: the change goes after the longest wait for it", 2,
       [](FakeKeyboardLink& l) { l.answersAfter = 1h; }, {{lacking(KoKai), lacking(KhoKhai), lacking(KhoKhuat)}},
       0ms, "@0 map +200 -200 flush +201 -201 flush ping @2000 map +200 -200 flush sync"},
      {"a change waits for the keys typed with the place it changes, not for the last keys", 2, none,
       {{lacking(KoKai), lacking(KhoKhai)}, {lacking(KhoKhai), lacking(KhoKhuat)}}, 60ms,
       "@0 map +200 -200 flush +201 -201 flush sync @60 +201 -201 flush @100 map +200 -200 flush sync"},
      {"places already holding the keysyms: no change, no wait", 2, none,
       {{lacking(KoKai), lacking(KhoKhai)}, {lacking(KhoKhai), lacking(KoKai)}}, 0ms,
       "@0 map +200 -200 flush +201 -201 flush sync +201 -201 flush +200 -200 flush sync"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.places);
    // The link must be set up before the first delivery, as its times count from the start of the
    // clock.
    c.play(rig.link);
    for (std::size_t i = 0; i < c.deliveries.size(); ++i) {
      // The gap counts against the waits. With 60 ms between deliveries, place 200 typed at 0 may
      // change at 100, although 201 was typed again at 60.
      if (i > 0) rig.clock.advance(c.gap);
      rig.pacing.type(rig.link, c.deliveries[i]);
    }
    EXPECT_EQ(rig.link.timeline(), c.timeline);
  }
}

TEST(KeyPacing, TheStopCheckComesBeforeEveryKeyAndEndsTheTyping) {
  const std::vector<PacedKey> keys{plain(38), plain(57), plain(56), plain(54), plain(40)};
  {
    SCOPED_TRACE("the gate says stop at the fourth key");
    Rig rig;
    std::vector<std::size_t> asked;
    // The gate gets the index of the key about to go out. Its refusal at index 3 leaves keys 0 to
    // 2 typed, hence the count of 3 in the end.
    const TypingEnd end = rig.pacing.type(rig.link, keys, [&](std::size_t at) {
      asked.push_back(at);
      return at != 3;
    });
    EXPECT_EQ(end, (TypingEnd{3, End::Stopped}));
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(rig.link.timeline(), "@0 +38 -38 flush +57 -57 flush +56 -56 flush sync");
    EXPECT_EQ(rig.link.targetsNoted, 1);
    EXPECT_EQ(rig.link.targetChecks, 3);  // not asked once the gate has said stop
  }
  {
    SCOPED_TRACE("the keyboard goes to another window after the first key");
    Rig rig;
    int checks = 0;
    // The first look finds the right window and the second does not, so exactly one key goes out.
    rig.link.onTarget = [&] { return ++checks == 1; };
    EXPECT_EQ(rig.pacing.type(rig.link, keys, [](std::size_t) { return true; }), (TypingEnd{1, End::KeyboardMoved}));
    EXPECT_EQ(rig.link.timeline(), "@0 +38 -38 flush sync");
  }
  {
    SCOPED_TRACE("typing without a gate is never stopped and never looks at the window");
    Rig rig;
    // Had the typing looked at the window even once, this answer would have stopped it; all five
    // keys going out shows that it did not.
    rig.link.onTarget = [] { return false; };
    EXPECT_EQ(rig.pacing.type(rig.link, keys), (TypingEnd{5, End::All}));
    EXPECT_EQ(rig.link.timeline(), "@0 +38 -38 flush +57 -57 flush +56 -56 flush +54 -54 flush +40 -40 flush sync");
    EXPECT_EQ(rig.link.targetsNoted, 0);
    EXPECT_EQ(rig.link.targetChecks, 0);
  }
}

TEST(KeyPacing, TheSpareKeycodesGoBackOnceTheReceiversHaveReadTheirKeys) {
  Rig rig(2);
  rig.pacing.giveBack(rig.link);
  EXPECT_EQ(rig.link.timeline(), "") << "nothing placed: nothing to give back";
  rig.pacing.type(rig.link, {lacking(KoKai)});
  rig.pacing.giveBack(rig.link);
  rig.pacing.giveBack(rig.link);
  // The first call waits until 100 for the receivers and then clears the place with a single map
  // change. The second finds nothing placed and adds nothing.
  EXPECT_EQ(rig.link.timeline(), "@0 map +200 -200 flush sync @100 map");
  // Long after the last keys: at once.
  rig.pacing.type(rig.link, {lacking(KhoKhai)});
  // The clock stands at 100 here, and the quiet time of 1000 brings it to 1100, where the place is
  // cleared without a further wait.
  rig.clock.advance(waitRule(Wait::QuietBeforeGiveBack).length);
  rig.pacing.giveBack(rig.link);
  EXPECT_EQ(rig.link.timeline(), "@0 map +200 -200 flush sync @100 map map +200 -200 flush sync @1100 map");
}

// Another editor gives its keycodes back while this one types on the few it got: the next run
// takes them, instead of going on in short runs that each wait for the receivers.
TEST(KeyPacing, ThePlacesGrowBetweenRunsAsOtherEditorsGiveKeycodesBack) {
  constexpr std::uint32_t KhoKhwai = 0x1000E04;
  Rig rig(2);
  rig.link.onClaim = [&] {
    // Comparing with exactly 3 adds the keycodes once, at the second run's first request, however
    // many requests follow.
    if (rig.link.claims == 3) rig.link.freePlaces += 2;  // the first run asked twice (the wait, the run)
  };
  const std::vector<PacedKey> keys{lacking(KoKai), lacking(KhoKhai), lacking(KhoKhuat), lacking(KhoKhwai), lacking(KoKai)};
  EXPECT_EQ(rig.pacing.type(rig.link, keys), (TypingEnd{5, End::All}));
  // The second run gets a third place (202) for the three keysyms left, one of them placed already;
  // on two places it would wait for a change before each of the next two runs.
  EXPECT_EQ(rig.link.timeline(),
            "@0 map +200 -200 flush +201 -201 flush @100 map +202 -202 flush +201 -201 flush +200 -200 flush sync");
}

// Which keysyms one keyboard-map change places, and where (keysyms and places: 0 for none).
TEST(KeyPacing, AChangePlacesWhatComesNextOnThePlacesNeededLatest) {
  // One call of choosePlaces and its expected result. The entries of places and settleIn belong
  // together by index, and each choice is a place followed by the keysym it gets.
  struct Case {
    const char* what;
    std::vector<std::uint32_t> keysyms;
    // The index of the next key to type; what a place is needed for is judged from here on.
    std::size_t at;
    std::vector<std::uint32_t> places;
    // How long until each place may change; 0ms means that it may change now.
    std::vector<std::chrono::milliseconds> settleIn;
    std::vector<PlaceChoice> choices;
  };
  // With keysyms {3, 4, 1} on places {1, 2, 6}, place 1 is out because it settles for another 90
  // ms. Place 2 holds 6, which is never typed, so it goes first, to 3; place 0 holds 1, needed
  // only after 4, so 4 takes it. When nothing is settled, as with {90, 50, 20}, places 1 and 2 are
  // ready within 50 ms and take 3 and 4, while place 0 keeps its 1 and 5 is left for a later
  // change.
  const Case cases[] = {
      {"empty places take every keysym to come, in the order they come", {1, 2, 0, 1, 3}, 0, {0, 0, 0, 0},
       {0ms, 0ms, 0ms, 0ms}, {{0, 1}, {1, 2}, {2, 3}}},
      {"more keysyms than places: the first ones come", {1, 2, 3}, 0, {0, 0}, {0ms, 0ms}, {{0, 1}, {1, 2}}},
      {"a keysym never typed again gives up its place; one that recurs keeps it", {3, 1, 3, 1}, 0, {1, 2},
       {0ms, 0ms}, {{1, 3}}},
      {"of keysyms that recur, the one needed latest gives up its place", {3, 1, 2, 1}, 0, {2, 1}, {0ms, 0ms},
       {{0, 3}}},
      {"a keysym needed after every placed one is back waits for a later change", {3, 1, 2, 4, 1, 2}, 0, {1, 2},
       {0ms, 0ms}, {{1, 3}}},
      {"the keys before `at` count for nothing", {4, 4, 3, 1}, 2, {4, 1}, {0ms, 0ms}, {{0, 3}}},
      {"a place still settling is passed over for a settled one needed sooner", {3, 1, 2}, 0, {1, 2},
       {0ms, 80ms}, {{0, 3}}},
      {"as many places as it wants, the first settled: one needed sooner before one still settling",
       {3, 4, 1}, 0, {1, 2, 6}, {0ms, 90ms, 0ms}, {{2, 3}, {0, 4}}},
      {"a change that has to wait takes the places settled by then, the latest needed first", {3, 4, 1, 5}, 0,
       {1, 2, 6}, {90ms, 50ms, 20ms}, {{1, 3}, {2, 4}}},
      {"no places: nothing to choose", {1, 2}, 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The function is called without a KeyPacing object, so the result cannot depend on earlier
    // typing.
    EXPECT_EQ(KeyPacing::choosePlaces(c.keysyms, c.at, c.places, c.settleIn), c.choices);
  }
}

// A text with more keysyms than places, typed as fast as the rule of each change allows: every
// key on the keysym it types, and no place changed before the receivers have read its keys.
TEST(KeyPacing, ALongTextTypesEveryKeysymRightAndChangesNoPlaceTooSoon) {
  // Notes what each press really types and counts changes that come too early, passing everything
  // on to the fake link.
  struct Recording : FakeKeyboardLink {
    Recording(FakeClock& c, std::size_t places) : FakeKeyboardLink(c, places), clock(c) {}
    void press(unsigned keycode) override {
      FakeKeyboardLink::press(keycode);
      // Keycodes below the first spare one have no place, and the unsigned subtraction below would
      // wrap to a huge index.
      if (keycode < FirstSpareKey) return;
      typedOn[keycode] = clock.elapsed();
      // The keysym has to be read at the moment of the press, because a later change may put
      // another one on the same place.
      typed.push_back(places()[keycode - FirstSpareKey]);
    }
    void setPlace(std::size_t place, std::uint32_t keysym) override {
      const auto typedAt = typedOn.find(FirstSpareKey + static_cast<unsigned>(place));
      // A place not typed on yet may change at any time. For the others the count rises only below
      // the limit: a place typed at 0 with a rule of 100 ms may change at exactly 100.
      if (typedAt != typedOn.end() && clock.elapsed() < typedAt->second + waitRule(Wait::ReceiversCatchUp).length)
        ++tooSoon;
      FakeKeyboardLink::setPlace(place, keysym);
    }
    FakeClock& clock;
    std::map<unsigned, std::chrono::milliseconds> typedOn;
    std::vector<std::uint32_t> typed;
    int tooSoon = 0;
  };
  FakeClock clock;
  // Six places for 26 different keysyms, 3 common and 23 rare, so places have to be reused
  // throughout.
  Recording link{clock, 6};
  std::vector<PacedKey> keys;
  std::vector<std::uint32_t> want;
  // Common keysyms all through, and a run of rare ones now and then.
  for (std::uint32_t i = 0; i < 400; ++i) {
    // Every seventh key is rare: i = 3 gives 0x1000E23, i = 10 gives 0x1000E2A. As 7 and 23 share
    // no factor, the 57 rare keys pass through all 23 rare keysyms. The two ranges do not overlap,
    // so a wrong keysym cannot pass for a right one.
    const std::uint32_t keysym = i % 7 == 3 ? 0x1000E20 + i % 23 : 0x1000E01 + i % 3;
    keys.push_back(lacking(keysym));
    want.push_back(keysym);
  }
  KeyPacing pacing{clock};
  EXPECT_EQ(pacing.type(link, keys), (TypingEnd{keys.size(), End::All}));
  // Comparing whole sequences catches a wrong keysym as well as a lost, doubled or misplaced key.
  EXPECT_EQ(link.typed, want);
  EXPECT_EQ(link.tooSoon, 0);
}

}  // namespace
}  // namespace koraven::platform
