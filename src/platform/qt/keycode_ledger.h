// The display's record of the spare keycodes lent out: which editor borrowed each one and what it
// put there, so that two editors never type on the same keycode and one that died without giving
// its keycodes back has them given back by the next.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/qt/xkb_key_map.h"

namespace koraven::platform::qt {

// One borrowed keycode. It was empty before (only empty keycodes are borrowed), so giving it back
// is emptying it.
struct BorrowedKey {
  unsigned keycode = 0;
  unsigned long owner = 0;  // the borrower's claim: a selection its X connection owns
  KeyLevels placed{};       // what the borrower last put there
  bool operator==(const BorrowedKey&) const = default;
};

// The record is a property of the root window, a list of (keycode, owner, four keysyms). Every
// read-change-write of it, and of the keyboard map it describes, is made with the server grabbed
// by the caller, so no other editor comes in between.
class KeycodeLedger {
 public:
  explicit KeycodeLedger(void* display) : display_(display) {}
  KeycodeLedger(const KeycodeLedger&) = delete;
  KeycodeLedger& operator=(const KeycodeLedger&) = delete;
  ~KeycodeLedger();

  std::vector<BorrowedKey> read();
  void write(const std::vector<BorrowedKey>& entries);
  // This editor's claim, made on first use; it ends with the editor's X connection.
  unsigned long ownClaim();
  // The editor that made the claim is still running.
  bool alive(unsigned long owner);
  // Gives back, in `map` (written by the caller), every keycode whose borrower has gone and
  // that still holds what it put there, and drops those entries; true when anything changed.
  bool giveBackForsaken(std::vector<BorrowedKey>& entries, XkbKeyMap& map);

 private:
  unsigned long atom(const char* name);

  void* display_;
  unsigned long claim_ = 0, claimWindow_ = 0, property_ = 0;
};

}  // namespace koraven::platform::qt
