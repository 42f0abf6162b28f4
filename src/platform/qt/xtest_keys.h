// Keystrokes typed into another program's window through the X server's test extension.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/send_keys.h"

namespace koraven::platform::qt {

// Types strokes into whichever window has the keyboard, as if from the keyboard. A character
// the keyboard map lacks (Thai, say) gets a place on a spare keycode, unshifted or shifted: all
// the places a run of strokes needs are mapped in one keyboard-mapping change, and a place is
// given a new character only once the receivers have had time to read the keys typed with the
// old one. The spare keycodes keep their characters until the keys have stopped for a while,
// then the map is restored.
class XTestKeys : public QObject {
 public:
  // Asked before the stroke at an index is typed; false stops the typing there.
  using StrokeGate = std::function<bool(std::size_t)>;

  explicit XTestKeys(QObject* parent = nullptr);
  ~XTestKeys() override;

  // Types the strokes in order, asking gate (when there is one) before each that types a key.
  // False when there is no X display with the test extension (nothing is typed then).
  bool deliver(const std::vector<KeyStroke>& strokes, const StrokeGate& gate = {});

  // The X keysym a stroke types; 0 for one no key types (LF, other control bytes).
  static std::uint32_t keysymOf(const KeyStroke& stroke);

  // Where the runs of strokes end that one keyboard-map change each serves: a run holds at
  // most `places` different keysyms that need a spare place (0 in keysyms: a stroke that needs
  // none). Always ends with keysyms.size().
  static std::vector<std::size_t> runEnds(const std::vector<std::uint32_t>& keysyms, std::size_t places);

 private:
  struct Key {
    unsigned keycode;
    bool shift;  // the keysym sits in the shifted column
    int modifiers;
    bool switchesWindow;  // Alt+Tab: held until the window manager has the keyboard
  };
  // One keysym's place: a spare keycode's unshifted (0) or shifted (1) column.
  struct Place {
    unsigned keycode;
    int column;
    std::uint32_t keysym;  // 0: empty
  };
  bool open();
  void loadMap();
  // Waits a moment while Shift, Ctrl or Alt is held down.
  void awaitModifiersUp();
  // Puts the keysyms that have no place yet on places the run does not need, in one change.
  void placeKeysyms(const std::vector<std::uint32_t>& keysyms);
  void writeColumns(unsigned keycode);
  void writeRange(unsigned first, unsigned last);
  void typeKey(const Key& key);
  // Tells us (or no longer) when the window's keyboard focus changes, a grab included.
  void watchFocus(unsigned long window, bool on);
  // Waits until a grab has taken the keyboard from the window, or a while.
  void awaitGrab(unsigned long window);
  // The window's top-level window (a child of the root), or the window itself when it is none.
  unsigned long topLevelOf(unsigned long window);
  unsigned long topLevelWithFocus();
  void restoreMap();
  void letReceiversCatchUp();
  // A key of the keyboard's own map (not one of the spare keycodes) that types the keysym.
  bool findKey(std::uint32_t keysym, Key& key) const;

  void* display_ = nullptr;
  bool tried_ = false;
  unsigned minCode_ = 0, maxCode_ = 0;
  int perCode_ = 0;
  std::vector<unsigned long> map_;    // keysyms of [minCode_, maxCode_], perCode_ each
  std::vector<bool> spare_;           // by keycode - minCode_: no keysym at all before we came
  std::vector<Place> places_;         // the unshifted columns of the spare keycodes, then the shifted
  std::map<std::uint32_t, std::size_t> ours_;  // keysym -> the place it is on now
  std::chrono::steady_clock::time_point lastKeys_{};
  QTimer restoreTimer_;
};

}  // namespace koraven::platform::qt
