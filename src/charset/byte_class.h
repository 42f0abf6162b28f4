// What one byte is: its Thai character class and the names the rules use, or, under a Far-East
// font, whether it begins a Shift-JIS pair. One table answers every question.
#pragma once

namespace koraven::charset {

// How the edit font reads the bytes from 0x80 up: as TIS-620 and the Thai TrueType variant
// codes, or as Shift-JIS. The ranges overlap (0x81-0x9F and 0xE0-0xFC are Thai marks and
// vowels in one reading, lead bytes in the other), so a question whose answer differs takes
// the mode.
enum class FontMode { Thai, FarEast };

constexpr FontMode fontModeOf(bool farEastFont) { return farEastFont ? FontMode::FarEast : FontMode::Thai; }

// The Thai character classes. A variant code has the class of the character it draws, so the
// rules see a positional form as its plain character.
enum CharClassId : int {
  Control = 0, Ascii = 1, Consonant = 2, FollowingVowel = 3, UpperVowel = 4, LowerVowel = 5,
  MaiHanAkat = 6, LeadingVowel = 7, ToneMark = 8, VowelLikeLetter = 9, Repetition = 10, Other = 11
};

// The class of a byte as the Thai fonts read it.
int charClass(unsigned char code);

// A mark written above or below the character before it (classes 4, 5, 6 and 8) under the
// Thai fonts; no byte is one under a Far-East font.
bool isCombining(unsigned char code, FontMode mode);

// The first byte of a two-byte character: a Shift-JIS lead byte under a Far-East font; no byte
// is one under the Thai fonts.
bool isLeadByte(unsigned char code, FontMode mode);

// Thai characters the rules name, with their variant codes (as the Thai fonts read them).
// MAI HAN-AKAT ั, also shifted left.
bool isMaiHanAkat(unsigned char code);
// เ แ โ ใ ไ, written before the consonant they follow in speech.
bool isLeadingVowel(unsigned char code);
// A tone mark or THANTHAKHAT at its full height, also shifted left; not the low forms that
// stand where no upper vowel is.
bool isHighToneMark(unsigned char code);

}  // namespace koraven::charset
