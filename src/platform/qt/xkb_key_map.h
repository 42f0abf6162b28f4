// The keyboard map as the X server's keyboard extension keeps it: what the first two levels of
// each key type, and writing the spare keycodes back without touching any other key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>

namespace koraven::platform::qt {

// A key's first group: the keysyms typed plainly, with Shift, with the third-level key and with
// both (0: none).
using KeyLevels = std::array<std::uint32_t, 4>;

class XkbKeyMap {
 public:
  // display: an open Display* (void* keeps Xlib out of the header). The map is read by load().
  explicit XkbKeyMap(void* display) : display_(display) {}
  XkbKeyMap(const XkbKeyMap&) = delete;
  XkbKeyMap& operator=(const XkbKeyMap&) = delete;
  ~XkbKeyMap();

  // Reads the server's map as it is now, forgetting changes not written; false when the server
  // has no keyboard extension.
  bool load();
  unsigned minKeycode() const;
  unsigned maxKeycode() const;
  // No keysym at all on the key.
  bool isEmpty(unsigned keycode) const;
  KeyLevels levels(unsigned keycode) const;
  // The key of the map that selects the third level (typed with it held, a four-level key gives
  // its last two levels); nothing when the map has no such key, or no key type of four levels
  // that it selects.
  std::optional<unsigned> thirdLevelKey() const { return thirdLevelKey_; }
  // Gives the key one group of two levels, or four when the last two are wanted and the map has
  // a third-level key (a level that is 0 repeats the one below it: Shift alone changes nothing),
  // or none at all for all 0.
  void setLevels(unsigned keycode, KeyLevels levels);
  // Sends the keys set since load() in one change; the keys between them go along as the
  // server keeps them, so they come back exactly as they were (the core keyboard-mapping call
  // would widen every key it passes through).
  void write();

 private:
  void* display_;
  void findThirdLevel();

  void* desc_ = nullptr;  // XkbDescPtr
  std::set<unsigned> changed_;
  std::optional<unsigned> thirdLevelKey_;
  int fourLevelType_ = -1;
};

}  // namespace koraven::platform::qt
