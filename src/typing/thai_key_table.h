// The Kedmanee key tables of the three keyboard types and the current one.
#pragma once

#include <string>
#include <string_view>

namespace koraven::typing {

inline constexpr int KeyTableSize = 96;  // key characters 32..127

// The constant table of keyboard type 0 (DOS/V 101), 1 (DOS/V 106) or 2 (NEC PC-9801).
std::string_view keyTableFor(int keyboardType);

// The table of the current keyboard type; empty until first built.
class ThaiKeyTable {
 public:
  // Takes the table of keyboardType; any other value than 0-2 keeps the previous table.
  void build(int keyboardType);
  // The result for key character code (32..127); code itself while the table is empty.
  unsigned char lookup(int code) const;
  const std::string& entries() const { return entries_; }

 private:
  std::string entries_;
};

// The character a key character code (32..127) types in Thai mode on keyboardType: the table's
// entry, but THAI SEVEN for Shift+0 on the NEC board, whose table cannot tell the two apart.
unsigned char thaiCharacterOfKey(const ThaiKeyTable& table, int keyboardType, int code,
                                 bool shiftDown);

}  // namespace koraven::typing
