// The pacing of keys typed into other programs, on a fake clock: when each key goes out, what
// it waits for, and where the typing stops.
#include "platform/key_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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

constexpr std::uint32_t KoKai = 0x1000E01, KhoKhai = 0x1000E02, KhoKhuat = 0x1000E03;

PacedKey plain(unsigned keycode) { return {.key = {keycode, false}}; }
PacedKey shifted(unsigned keycode) { return {.key = {keycode, true}}; }
PacedKey withCtrl(unsigned keycode) { return {.key = {keycode, false}, .modifiers = shiftmask::Ctrl}; }
PacedKey altTab() { return {.key = {23, false}, .modifiers = shiftmask::Alt, .switchesWindow = true}; }
PacedKey lacking(std::uint32_t keysym) { return {.spareKeysym = keysym}; }
PacedKey typesNothing() { return {}; }

struct Rig {
  explicit Rig(std::size_t places = 0) : link(clock, places) {}
  FakeClock clock;
  FakeKeyboardLink link;
  KeyPacing pacing{clock};
};

TEST(KeyPacing, KeysWithNothingBetweenThemGoOutWithoutAnyWait) {
  Rig rig;
  // a, b, A (the a key's shifted column, typed with Shift).
  EXPECT_EQ(rig.pacing.type(rig.link, {plain(38), plain(56), shifted(38)}), (TypingEnd{3, End::All}));
  EXPECT_EQ(rig.link.timeline(), "@0 +38 -38 flush +56 -56 flush +50 +38 -38 -50 flush sync");
  EXPECT_EQ(rig.clock.sleeps, 0);
}

// No character is left out: the typing stops at the first one it cannot type, and says why.
TEST(KeyPacing, ACharacterThatCannotBeTypedEndsTheTypingThere) {
  struct Case {
    const char* what;
    std::size_t places;
    std::optional<std::chrono::milliseconds> freeAt;  // another program holds the spare keycodes until then
    std::vector<PacedKey> keys;
    TypingEnd end;
    const char* timeline;
  };
  const Case cases[] = {
      {"no key types it (a control byte)", 2, std::nullopt, {plain(38), typesNothing(), plain(56)}, {1, End::NoKey},
       "@0 +38 -38 flush sync"},
      {"the spare keycodes are all borrowed by another editor, which keeps them", 2, 1h,
       {plain(38), lacking(KoKai), plain(56)}, {1, End::NoFreeKey}, "@2000 +38 -38 flush sync"},
      {"the other editor gives them back a moment later: the typing waits for them", 2, 300ms,
       {plain(38), lacking(KoKai), plain(56)}, {3, End::All}, "@300 map +38 -38 flush +200 -200 flush +56 -56 flush sync"},
      {"the display has no spare keycode at all", 0, std::nullopt, {plain(38), lacking(KoKai), plain(56)},
       {1, End::NoFreeKey}, "@2000 +38 -38 flush sync"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.places);
    rig.link.freeAt = c.freeAt;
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
    std::vector<std::vector<PacedKey>> deliveries;
    std::chrono::milliseconds gap;  // between the deliveries
    const char* timeline;
  };
  const auto none = [](FakeKeyboardLink&) {};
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
         l.passiveGrab = true;
         l.grabAt = 2500ms;
       },
       {{altTab()}}, 0ms, "@0 watch +64 sync @50 +23 sync @100 -23 sync @2500 unwatch -64 flush sync"},
      {"a grab that never comes: Alt comes up after the longest grab wait", 0, none, {{altTab()}}, 0ms,
       "@0 watch +64 sync @50 +23 sync @100 -23 sync @1150 unwatch -64 flush sync"},
      {"no window has the keyboard: no grab to wait for", 0, [](FakeKeyboardLink& l) { l.windowHasKeyboard = false; },
       {{altTab()}}, 0ms, "@0 +64 sync @50 +23 sync @100 -23 sync @150 -64 flush sync"},
      {"the user still holds a modifier: the keys wait until it is up", 0,
       [](FakeKeyboardLink& l) { l.userModifiersUpAt = 230ms; }, {{plain(38), plain(56)}}, 0ms,
       "@230 +38 -38 flush +56 -56 flush sync"},
      {"the user's modifier stays down: the keys go after the longest wait", 0,
       [](FakeKeyboardLink& l) { l.userModifiersUpAt = 1h; }, {{plain(38)}}, 0ms, "@1000 +38 -38 flush sync"},
      {"the keysyms the keyboard lacks are mapped once a run; a place typed with changes only once "
       "the receivers have read its keys",
       2, none, {{lacking(KoKai), lacking(KhoKhai), plain(38), lacking(KoKai), lacking(KhoKhuat)}}, 0ms,
       "@0 map +200 -200 flush +201 -201 flush +38 -38 flush +200 -200 flush @100 map +200 -200 flush sync"},
      {"places already holding the keysyms: no change, no wait", 2, none,
       {{lacking(KoKai), lacking(KhoKhai)}, {lacking(KhoKhai), lacking(KoKai)}}, 0ms,
       "@0 map +200 -200 flush +201 -201 flush sync +201 -201 flush +200 -200 flush sync"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig(c.places);
    c.play(rig.link);
    for (std::size_t i = 0; i < c.deliveries.size(); ++i) {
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
    rig.link.onTarget = [&] { return ++checks == 1; };
    EXPECT_EQ(rig.pacing.type(rig.link, keys, [](std::size_t) { return true; }), (TypingEnd{1, End::KeyboardMoved}));
    EXPECT_EQ(rig.link.timeline(), "@0 +38 -38 flush sync");
  }
  {
    SCOPED_TRACE("typing without a gate is never stopped and never looks at the window");
    Rig rig;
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
  EXPECT_EQ(rig.link.timeline(), "@0 map +200 -200 flush sync @100 map");
  // Long after the last keys: at once.
  rig.pacing.type(rig.link, {lacking(KhoKhai)});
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
    if (rig.link.claims == 3) rig.link.freePlaces += 2;  // the first run asked twice (the wait, the run)
  };
  const std::vector<PacedKey> keys{lacking(KoKai), lacking(KhoKhai), lacking(KhoKhuat), lacking(KhoKhwai), lacking(KoKai)};
  EXPECT_EQ(rig.pacing.type(rig.link, keys), (TypingEnd{5, End::All}));
  // The second run gets a third place (202) for the three keysyms left, one of them placed already;
  // on two places it would wait for a change before each of the next two runs.
  EXPECT_EQ(rig.link.timeline(),
            "@0 map +200 -200 flush +201 -201 flush @100 map +202 -202 flush +201 -201 flush +200 -200 flush sync");
}

TEST(KeyPacing, ARunIsMappedOnceForAsManyKeysymsAsThereArePlaces) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> keysyms;  // 0: on the keyboard already
    std::size_t places;
    std::vector<std::size_t> ends;
  };
  const Case cases[] = {
      {"nothing to type", {}, 4, {0}},
      {"keys on the keyboard need no change", {0, 0, 0}, 4, {3}},
      {"repeats take one place", {1, 2, 1, 2, 1, 0, 2}, 2, {7}},
      {"a third keysym on two places starts a run", {1, 2, 1, 3, 1}, 2, {3, 5}},
      {"runs as long as the places allow", {1, 2, 3, 4, 1, 5, 6, 5, 6, 7}, 3, {3, 6, 10}},
      {"no places: one run, its missing keysyms untyped", {1, 2, 3}, 0, {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyPacing::runEnds(c.keysyms, c.places), c.ends) << c.what;
}

}  // namespace
}  // namespace koraven::platform
