// The two Lumaset tables row by row and the translation of text with them.
#include "charset/lumaset.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace koraven::charset {
namespace {

// Each table as printed: one row of sixteen hex cells per high digit 2-F.
using PrintedTable = std::array<const char*, 14>;

constexpr PrintedTable kCopyRows = {
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 2A 32",  // 2_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 3_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 4_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 5_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 6_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 7_
      "80 4D 57 58 59 81 45 5F 7B 7D 7F 21 27 31 33 42",  // 8_
      "90 91 92 93 94 95 96 97 5A 99 5C 6A 68 55 4A 4E",  // 9_
      "20 64 2D A3 38 A5 53 3A 30 43 5E 2B 47 50 45 44",  // A_
      "60 52 3C 49 66 39 35 6D 54 6F 40 78 7A 2F 72 61",  // B_
      "34 2C 70 69 41 5B 3F 3B 4C 4B 6C 73 3E 76 56 4F",  // C_
      "74 79 6B 65 62 75 37 6E 36 26 DA DB DC DD DE DF",  // D_
      "67 63 46 2E 77 E5 71 48 6A 68 55 4A 4E FB 4D 81",  // E_
      "45 22 23 24 25 28 29 7E 3D 7C FA FB 81 45 FE FF",  // F_
};

constexpr PrintedTable kPasteRows = {
      "20 8B F1 F2 F3 F4 D9 8C F5 81 45 AB C1 A2 E3 BD",  // 2_
      "A8 81 45 8E C0 B6 D8 D6 A4 B5 A7 C7 B2 F8 CC C6",  // 3_
      "BA C4 8F A9 AF 81 45 AC E7 B3 9E C9 C8 81 9F CF",  // 4_
      "AD 20 B1 A6 B8 9D CE 82 83 81 45 C5 81 45 AA 81",  // 5_
      "45 BF D4 E1 A1 D3 B4 E0 9C C3 9B D2 CA B7 D7 B9",  // 6_
      "C2 E6 BE CB D0 D5 CD E4 BB D1 BC 88 F9 89 F7 8A",  // 7_
      "80 81 45 20 20 20 20 20 20 20 20 20 20 20 20 20",  // 8_
      "90 91 92 93 94 95 96 97 20 81 45 20 20 20 20 20",  // 9_
      "20 20 20 A3 20 A5 20 20 20 20 20 20 20 20 20 20",  // A_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // B_
      "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20",  // C_
      "20 20 20 20 20 20 20 20 20 20 DA DB DC DD DE DF",  // D_
      "20 20 20 20 20 81 45 20 20 20 20 20 20 20 20 20",  // E_
      "20 20 20 20 20 20 20 20 20 20 FA ED 20 20 FE FF",  // F_
};

void expectTableMatches(const LumasetTable& table, const PrintedTable& rows) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string cells = rows[row];
    ASSERT_EQ(cells.size(), 16u * 3 - 1);
    for (std::size_t column = 0; column < 16; ++column) {
      const int code = static_cast<int>(0x20 + row * 16 + column);
      SCOPED_TRACE("source code " + std::to_string(code));
      const int want = std::stoi(cells.substr(column * 3, 2), nullptr, 16);
      EXPECT_EQ(table[code - 0x20], want);
    }
  }
}

TEST(Lumaset, CopyTableEntryByEntry) { expectTableMatches(keymapCopyTable, kCopyRows); }
TEST(Lumaset, PasteTableEntryByEntry) { expectTableMatches(keymapPasteTable, kPasteRows); }

TEST(Lumaset, TranslationExamples) {
  struct Case {
    std::string in;
    const LumasetTable* table;
    std::string out;
  };
  const Case cases[] = {
      {"\xA1", &keymapCopyTable, "d"},
      {"A", &keymapCopyTable, " "},
      {"\x0D\x0A", &keymapCopyTable, "\x0D\x0A"},
      {"./", &keymapCopyTable, "*2"},
      {"\x81", &keymapCopyTable, "M"},
      {"d", &keymapPasteTable, "\xA1"},
      {"h", &keymapPasteTable, "\x9C"},
      {std::string("\x00\x1F\x09", 3), &keymapPasteTable, std::string("\x00\x1F\x09", 3)},
      {"\xFF", &keymapPasteTable, "\xFF"},
      {"", &keymapCopyTable, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(translateLumaset(c.in, *c.table), c.out);
  }
}

// Long texts go thirty-two bytes at a time: every code at every place in such a step, and in
// the bytes left over after the last whole step, gets its table entry.
TEST(Lumaset, EveryCodeAtEveryPlaceOfALongText) {
  std::string text;
  for (int round = 0; round < 33; ++round)
    for (int c = 0; c < 256; ++c) text += static_cast<char>((c * 7 + round) & 0xFF);
  text += "\xA1\x20\xFF\x00\x81";  // a tail shorter than one step
  for (const LumasetTable* table : {&keymapCopyTable, &keymapPasteTable}) {
    const std::string out = translateLumaset(text, *table);
    ASSERT_EQ(out.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      ASSERT_EQ(static_cast<unsigned char>(out[i]), b < 0x20 ? b : (*table)[b - 0x20]) << "at " << i;
    }
  }
}

TEST(Lumaset, ThaiKeysOfA106BoardAndOneWayEntries) {
  // Consonants sit on the key that types them; pasting the key code gives most of them back.
  const std::string thai = "\xA1\xA2\xAA\xBA\xA7\xAB\xC5";  // ก ข ช บ ง ซ ล
  const std::string keys = translateLumaset(thai, keymapCopyTable);
  EXPECT_EQ(keys, "d-^@:+[");
  EXPECT_EQ(translateLumaset(keys, keymapPasteTable), thai);
  // The tables are not inverses: ฐ is copied to "`", which pastes as the listed 0x45.
  EXPECT_EQ(translateLumaset("\xB0", keymapCopyTable), "`");
  EXPECT_EQ(translateLumaset("`", keymapPasteTable), "\x45");
}

}  // namespace
}  // namespace koraven::charset
