// The positional-form code points Thai fonts carry for the Thai TrueType variant codes.
#pragma once

#include <array>
#include <cstddef>

namespace koraven::charset {

// The fonts place the forms at U+F700-U+F71A, in the order of their variant codes.
inline constexpr char16_t kFirstPositionalForm = 0xF700;
inline constexpr char16_t kLastPositionalForm = 0xF71A;

// The variant code of the form U+F700 + i.
inline constexpr std::array<unsigned char, kLastPositionalForm - kFirstPositionalForm + 1>
    kVariantOfPositionalForm = {
        0x80, 0x81, 0x82, 0x83, 0x84,  // F700-F704: ฐ without tail, left-shifted ิ ี ึ ื
        0x86, 0x87, 0x88, 0x89, 0x8A,  // F705-F709: low left-shifted tone marks
        0x8B, 0x8C, 0x8D, 0x8E, 0x8F,  // F70A-F70E: low tone marks
        0x90, 0x98, 0x99, 0x9A,        // F70F-F712: ญ without lower part, left-shifted ั ํ ็
        0x9B, 0x9C, 0x9D, 0x9E, 0x9F,  // F713-F717: high left-shifted tone marks
        0xFC, 0xFD, 0xFE,              // F718-F71A: lowered ุ ู ฺ
};

// The form of each byte; 0 for a byte that is no variant code.
inline constexpr std::array<char16_t, 256> kPositionalFormOfByte = [] {
  std::array<char16_t, 256> m{};
  for (std::size_t i = 0; i < kVariantOfPositionalForm.size(); ++i)
    m[kVariantOfPositionalForm[i]] = static_cast<char16_t>(kFirstPositionalForm + i);
  return m;
}();

// The variant code of a positional form, or -1 for any other character.
constexpr int variantOfPositionalForm(char32_t c) {
  return c >= kFirstPositionalForm && c <= kLastPositionalForm
             ? kVariantOfPositionalForm[c - kFirstPositionalForm]
             : -1;
}

}  // namespace koraven::charset
