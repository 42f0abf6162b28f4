// The class of every byte, as one 256-entry table.
#include "charset/byte_class.h"

#include <array>

namespace koraven::charset {
namespace {

// An entry is the Thai class in the low four bits and these two marks.
constexpr unsigned char kLowForm = 0x10;  // a tone mark's low form
constexpr unsigned char kLead = 0x20;     // a Shift-JIS lead byte under a Far-East font
constexpr unsigned char kClassBits = 0x0F;

// Short names keep the table rows readable; |L marks a Shift-JIS lead byte.
constexpr unsigned char Ct = Control, As = Ascii, Cn = Consonant, Fv = FollowingVowel, Uv = UpperVowel,
                        Lv = LowerVowel, Mh = MaiHanAkat, Ld = LeadingVowel, Tn = ToneMark,
                        Tl = ToneMark | kLowForm, Vl = VowelLikeLetter, Rp = Repetition, Ot = Other, L = kLead;

// Entry c describes byte c.
constexpr std::array<unsigned char, 256> kByteClass = {
    Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct,  // 00-0F control
    Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct,  // 10-1F control
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 20-2F ASCII
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 30-3F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 40-4F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 50-5F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 60-6F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 70-7F (7F too)
    // 80 ฐ without its tail, 81-84 upper vowels shifted left, 86-8A low tone marks shifted left,
    // 8B-8F low tone marks; from 81 on, Shift-JIS lead bytes
    Cn, Uv|L, Uv|L, Uv|L, Uv|L, Ot|L, Tl|L, Tl|L, Tl|L, Tl|L, Tl|L, Tl|L, Tl|L, Tl|L, Tl|L, Tl|L,
    // 90 ญ without its lower part, 98 ั shifted left, 99-9A ํ ็ shifted left, 9B-9F high tone
    // marks shifted left; all Shift-JIS lead bytes
    Cn|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Mh|L, Uv|L, Uv|L, Tn|L, Tn|L, Tn|L, Tn|L, Tn|L,
    Ot, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn,  // A0, A1-AF consonants
    Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn,  // B0-BF consonants
    Cn, Cn, Cn, Cn, Vl, Cn, Vl, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Rp,  // C0-CE consonants, C4 ฤ C6 ฦ, CF ฯ
    Fv, Mh, Fv, Fv, Uv, Uv, Uv, Uv, Lv, Lv, Lv, Ot, Ot, Ot, Ot, Ot,  // D0 ะ D1 ั D2 า D3 ำ, D4-D7, D8-DA, DB-DF
    // E0-E4 leading vowels, E5 ๅ, E6 ๆ, E7 ็, E8-EC tone marks and THANTHAKHAT, ED ํ, EE ๎;
    // all Shift-JIS lead bytes
    Ld|L, Ld|L, Ld|L, Ld|L, Ld|L, Vl|L, Rp|L, Uv|L, Tn|L, Tn|L, Tn|L, Tn|L, Tn|L, Uv|L, Uv|L, Ot|L,
    // F0-FB digits and signs, FC-FE lower vowels lowered; Shift-JIS lead bytes up to FC
    Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Ot|L, Lv|L, Lv, Lv, Ot,
};

int classBits(unsigned char code) { return kByteClass[code] & kClassBits; }

}  // namespace

int charClass(unsigned char code) { return classBits(code); }

bool isCombining(unsigned char code, FontMode mode) {
  if (mode != FontMode::Thai) return false;
  const int c = classBits(code);
  return c == UpperVowel || c == LowerVowel || c == MaiHanAkat || c == ToneMark;
}

bool isLeadByte(unsigned char code, FontMode mode) {
  return mode == FontMode::FarEast && (kByteClass[code] & kLead) != 0;
}

bool isMaiHanAkat(unsigned char code) { return classBits(code) == MaiHanAkat; }

bool isLeadingVowel(unsigned char code) { return classBits(code) == LeadingVowel; }

bool isHighToneMark(unsigned char code) { return (kByteClass[code] & (kClassBits | kLowForm)) == ToneMark; }

}  // namespace koraven::charset
