// Thai character classes of one-byte codes (TIS-620 and the positional variant codes).
#pragma once

namespace koraven::charset {

enum CharClassId : int {
  Control = 0, Ascii = 1, Consonant = 2, FollowingVowel = 3, UpperVowel = 4, LowerVowel = 5,
  MaiHanAkat = 6, LeadingVowel = 7, ToneMark = 8, VowelLikeLetter = 9, Repetition = 10, Other = 11
};

int charClass(unsigned char code);
// Classes 4, 5, 6 and 8: marks written above or below the character before them.
bool isCombining(unsigned char code);

}  // namespace koraven::charset
