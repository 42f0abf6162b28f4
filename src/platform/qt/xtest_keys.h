// Keystrokes typed into another program's window through the X server's test extension.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/key_pacing.h"
#include "platform/send_keys.h"

namespace koraven::platform::qt {

// Types strokes into whichever window has the keyboard, as if from the keyboard, paced by
// KeyPacing. A character the keyboard map lacks (Thai, say) gets a place on a spare keycode,
// unshifted or shifted: all the places a run of strokes needs are mapped in one keyboard-mapping
// change. The spare keycodes keep their characters until the keys have stopped for a while,
// then the map is restored. What is here is the keyboard map's bookkeeping and the X calls.
class XTestKeys final : public QObject, private KeyboardLink {
 public:
  using StrokeGate = KeyPacing::StrokeGate;

  explicit XTestKeys(QObject* parent = nullptr);
  ~XTestKeys() override;

  // Types the strokes in order, asking gate (when there is one) before each that types a key.
  // False when there is no X display with the test extension (nothing is typed then).
  bool deliver(const std::vector<KeyStroke>& strokes, const StrokeGate& gate = {});

  // The X keysym a stroke types; 0 for one no key types (LF, other control bytes).
  static std::uint32_t keysymOf(const KeyStroke& stroke);

 private:
  // One keysym's place: a spare keycode's unshifted (0) or shifted (1) column.
  struct Place {
    unsigned keycode;
    int column;
    std::uint32_t keysym;  // 0: empty
  };

  // KeyboardLink
  void press(unsigned keycode) override;
  void release(unsigned keycode) override;
  unsigned modifierKeycode(Modifier modifier) override;
  void flush() override;
  void sync() override;
  bool userModifiersDown() override;
  bool watchForGrab() override;
  bool grabTaken() override;
  void stopWatchingGrab() override;
  void noteTarget() override;
  bool stillOnTarget() override;
  std::size_t sparePlaces() const override { return places_.size(); }
  MapChange placeKeysyms(const std::vector<std::uint32_t>& keysyms) override;
  std::optional<KeyOnMap> placeOf(std::uint32_t keysym) const override;
  bool emptyPlaces() override;
  void writeMap() override;

  bool open();
  void loadMap();
  void writeColumns(unsigned keycode);
  // Tells us (or no longer) when the window's keyboard focus changes, a grab included.
  void watchFocus(unsigned long window, bool on);
  // The window's top-level window (a child of the root), or the window itself when it is none.
  unsigned long topLevelOf(unsigned long window);
  unsigned long topLevelWithFocus();
  void restoreMap();
  // A key of the keyboard's own map (not one of the spare keycodes) that types the keysym.
  std::optional<KeyOnMap> findKey(std::uint32_t keysym) const;

  void* display_ = nullptr;
  bool tried_ = false;
  unsigned minCode_ = 0, maxCode_ = 0;
  int perCode_ = 0;
  std::vector<unsigned long> map_;    // keysyms of [minCode_, maxCode_], perCode_ each
  std::vector<bool> spare_;           // by keycode - minCode_: no keysym at all before we came
  std::vector<Place> places_;         // the unshifted columns of the spare keycodes, then the shifted
  std::map<std::uint32_t, std::size_t> ours_;  // keysym -> the place it is on now
  std::set<unsigned> unwritten_;      // keycodes changed in map_ since the last writeMap
  unsigned long grabWatched_ = 0;     // the window watched for a grab
  bool grabbed_ = false;
  unsigned long target_ = 0, targetFocus_ = 0;  // the target top-level, the focus last seen in it
  KeyPacing pacing_{Clock::steady()};
  QTimer restoreTimer_;
};

}  // namespace koraven::platform::qt
