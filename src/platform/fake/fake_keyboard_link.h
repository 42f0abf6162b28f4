// A keyboard link that writes down what goes out and when, on a fake clock; the user's hands,
// the window manager's grab and the window with the keyboard are the test's to play.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/key_pacing.h"

namespace koraven::platform::fake {

class FakeKeyboardLink : public KeyboardLink {
 public:
  static constexpr unsigned CtrlKey = 37, AltKey = 64, ShiftKey = 50, ThirdKey = 92;
  static constexpr unsigned FirstSpareKey = 200;  // spare place n is keycode 200 + n, unshifted

  // `places`: how many places the free spare keycodes give.
  explicit FakeKeyboardLink(FakeClock& clock, std::size_t places = 0) : freePlaces(places), clock_(clock) {}

  // What went out: "+38" a press, "-38" a release, "flush", "sync", "map" (the spare keycodes
  // written), "watch" and "unwatch" (the grab), "ping" and "ask-wm" (the receiver and the
  // window manager asked to answer); "@150" before the events of a new moment, in
  // milliseconds of the clock.
  const std::string& timeline() const { return timeline_; }

  void press(unsigned keycode) override { note("+" + std::to_string(keycode)); }
  void release(unsigned keycode) override { note("-" + std::to_string(keycode)); }
  unsigned modifierKeycode(Modifier m) override {
    return m == Modifier::Ctrl ? CtrlKey : m == Modifier::Alt ? AltKey : m == Modifier::Third ? ThirdKey : ShiftKey;
  }
  void flush() override { note("flush"); }
  void sync() override { note("sync"); }

  bool userModifiersDown() override { return clock_.elapsed() < userModifiersUpAt; }
  bool watchForGrab() override {
    if (!windowHasKeyboard) return false;
    watching_ = true;
    note("watch");
    return true;
  }
  bool grabTaken() override { return watching_ && grabAt && clock_.elapsed() >= *grabAt; }
  bool grabSeen() override { return watching_ && passiveGrab; }
  void stopWatchingGrab() override {
    watching_ = false;
    note("unwatch");
  }

  bool askReceiverToAnswer() override {
    if (!answersAfter) return false;
    note("ping");
    askedAt_ = clock_.elapsed();
    return true;
  }
  bool receiverAnswered() override { return clock_.elapsed() >= askedAt_ + *answersAfter; }

  bool askWindowManagerToAnswer() override {
    if (!windowManagerAnswersAfter) return false;
    note("ask-wm");
    windowManagerAskedAt_ = clock_.elapsed();
    return true;
  }
  bool windowManagerAnswered() override { return clock_.elapsed() >= windowManagerAskedAt_ + *windowManagerAnswersAfter; }

  void noteTarget() override { ++targetsNoted; }
  bool stillOnTarget() override {
    ++targetChecks;
    return !onTarget || onTarget();
  }

  std::size_t claimPlaces(std::size_t wanted) override {
    ++claims;
    if (onClaim) onClaim();
    if (freeAt && clock_.elapsed() < *freeAt) return places_.size();
    while (places_.size() < wanted && freePlaces > 0) {
      places_.push_back(0);
      --freePlaces;
    }
    return places_.size();
  }
  std::vector<std::uint32_t> places() const override { return places_; }
  KeyOnMap keyOfPlace(std::size_t place) const override {
    return {FirstSpareKey + static_cast<unsigned>(place), 0};
  }
  void setPlace(std::size_t place, std::uint32_t keysym) override { places_.at(place) = keysym; }
  bool emptyPlaces() override {
    if (places_.empty()) return false;
    freePlaces += places_.size();
    places_.clear();
    return true;
  }
  void writeMap() override { note("map"); }

  // The user's Shift, Ctrl or Alt is held until then.
  std::chrono::milliseconds userModifiersUpAt{0};
  // Some window has the keyboard (one to watch for the grab); the grab comes then (never: none).
  bool windowHasKeyboard = true;
  std::optional<std::chrono::milliseconds> grabAt;
  // The switch key's own passive grab came and went (a window manager takes the key).
  bool passiveGrab = false;
  // The window the keys go to answers this long after it is asked (none: it cannot answer).
  std::optional<std::chrono::milliseconds> answersAfter;
  // The window manager answers this long after it is asked (none: it cannot be asked).
  std::optional<std::chrono::milliseconds> windowManagerAnswersAfter;
  // The keyboard still in the target window, asked at each stop check (none: it stays).
  std::function<bool()> onTarget;
  int targetsNoted = 0, targetChecks = 0;
  // Places the free spare keycodes give; another program holds every spare keycode until freeAt
  // (never: none); onClaim runs at every claim (another program giving some back, say).
  std::size_t freePlaces;
  std::optional<std::chrono::milliseconds> freeAt;
  std::function<void()> onClaim;
  int claims = 0;

 private:
  void note(const std::string& event) {
    const long long at = clock_.elapsed().count();
    if (at != lastAt_) {
      timeline_ += (timeline_.empty() ? "@" : " @") + std::to_string(at);
      lastAt_ = at;
    }
    timeline_ += " " + event;
  }

  FakeClock& clock_;
  std::vector<std::uint32_t> places_;  // keysym by borrowed place, 0: empty
  bool watching_ = false;
  std::chrono::milliseconds askedAt_{0}, windowManagerAskedAt_{0};
  std::string timeline_;
  long long lastAt_ = -1;
};

}  // namespace koraven::platform::fake
