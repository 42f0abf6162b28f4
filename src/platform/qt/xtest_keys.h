// Keystrokes typed into another program's window through the X server's test extension.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/send_keys.h"

namespace koraven::platform::qt {

// Types strokes into whichever window has the keyboard, as if from the keyboard. A character
// the keyboard map lacks (Thai, say) gets a spare keycode: all the keycodes a run of strokes
// needs are mapped in one keyboard-mapping change, and the receivers are given a moment to
// read the new map before the keys come. The spare keycodes keep their characters until the
// keys have stopped for a while, then the map is restored.
class XTestKeys : public QObject {
 public:
  explicit XTestKeys(QObject* parent = nullptr);
  ~XTestKeys() override;

  // False when there is no X display with the test extension (nothing is typed then).
  bool deliver(const std::vector<KeyStroke>& strokes);

  // The X keysym a stroke types; 0 for one no key types (LF, other control bytes).
  static std::uint32_t keysymOf(const KeyStroke& stroke);

 private:
  struct Key {
    unsigned keycode;
    bool shift;  // the keysym sits in the shifted column
    int modifiers;
  };
  bool open();
  void loadMap();
  // Waits a moment while Shift, Ctrl or Alt is held down.
  void awaitModifiersUp();
  // Makes room and maps the keysyms onto spare keycodes in one change.
  void mapSpare(const std::vector<std::uint32_t>& keysyms, const std::set<unsigned>& inUse);
  void writeRange(unsigned first, unsigned last);
  void typeKeys(const std::vector<Key>& keys);
  void restoreMap();
  void letReceiversCatchUp();
  bool findKey(std::uint32_t keysym, Key& key) const;

  void* display_ = nullptr;
  bool tried_ = false;
  unsigned minCode_ = 0, maxCode_ = 0;
  int perCode_ = 0;
  std::vector<unsigned long> map_;    // keysyms of [minCode_, maxCode_], perCode_ each
  std::vector<unsigned> spare_;       // keycodes with no keysym at all before we came
  std::map<std::uint32_t, unsigned> ours_;  // keysym -> the spare keycode it is on now
  std::chrono::steady_clock::time_point lastKeys_{};
  QTimer restoreTimer_;
};

}  // namespace koraven::platform::qt
