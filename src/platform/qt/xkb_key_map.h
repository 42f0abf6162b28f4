// The keyboard map as the X server's keyboard extension keeps it: what the first two levels of
// each key type, and writing the spare keycodes back without touching any other key.
#pragma once

#include <array>
#include <cstdint>
#include <set>

namespace koraven::platform::qt {

// A key's first group: the keysym typed plainly and the one typed with Shift (0: none).
using KeyLevels = std::array<std::uint32_t, 2>;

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
  // Gives the key one group of two levels (the shifted one, when 0, repeats the plain one), or
  // none at all for {0, 0}.
  void setLevels(unsigned keycode, KeyLevels levels);
  // Sends the keys set since load() in one change; the keys between them go along as the
  // server keeps them, so they come back exactly as they were (the core keyboard-mapping call
  // would widen every key it passes through).
  void write();

 private:
  void* display_;
  void* desc_ = nullptr;  // XkbDescPtr
  std::set<unsigned> changed_;
};

}  // namespace koraven::platform::qt
