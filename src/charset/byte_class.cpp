// Thai character classes of one-byte codes, as one 256-entry table.
#include "charset/byte_class.h"

#include <array>

namespace koraven::charset {
namespace {

// Short names keep the table rows readable.
constexpr unsigned char Ct = Control, As = Ascii, Cn = Consonant, Fv = FollowingVowel,
                        Uv = UpperVowel, Lv = LowerVowel, Mh = MaiHanAkat, Ld = LeadingVowel,
                        Tn = ToneMark, Vl = VowelLikeLetter, Rp = Repetition, Ot = Other;

// Entry c is the class of code c. Variant codes 0x80-0x9F and 0xFC-0xFE take the class of
// the character they draw, so the rules see a positional form as its plain character.
constexpr std::array<unsigned char, 256> kClassOf = {
    Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct,  // 00-0F control
    Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct, Ct,  // 10-1F control
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 20-2F ASCII
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 30-3F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 40-4F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 50-5F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 60-6F
    As, As, As, As, As, As, As, As, As, As, As, As, As, As, As, As,  // 70-7F (7F too)
    Cn, Uv, Uv, Uv, Uv, Ot, Tn, Tn, Tn, Tn, Tn, Tn, Tn, Tn, Tn, Tn,  // 80 ฐ short, 81-84 vowels left, 86-8F tones low
    Cn, Ot, Ot, Ot, Ot, Ot, Ot, Ot, Mh, Uv, Uv, Tn, Tn, Tn, Tn, Tn,  // 90 ญ short, 98 ั left, 99-9A left, 9B-9F tones high left
    Ot, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn,  // A0, A1-AF consonants
    Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn,  // B0-BF consonants
    Cn, Cn, Cn, Cn, Vl, Cn, Vl, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Cn, Rp,  // C0-CE consonants, C4 ฤ C6 ฦ, CF ฯ
    Fv, Mh, Fv, Fv, Uv, Uv, Uv, Uv, Lv, Lv, Lv, Ot, Ot, Ot, Ot, Ot,  // D0 ะ D1 ั D2 า D3 ำ, D4-D7, D8-DA, DB-DF
    Ld, Ld, Ld, Ld, Ld, Vl, Rp, Uv, Tn, Tn, Tn, Tn, Tn, Uv, Uv, Ot,  // E0-E4 leading, E5 ๅ, E6 ๆ, E7 ็, E8-EC, ED-EE
    Ot, Ot, Ot, Ot, Ot, Ot, Ot, Ot, Ot, Ot, Ot, Ot, Lv, Lv, Lv, Ot,  // F0-FB digits and signs, FC-FE lowered vowels
};

}  // namespace

int charClass(unsigned char code) { return kClassOf[code]; }

bool isCombining(unsigned char code) {
  const int c = kClassOf[code];
  return c == UpperVowel || c == LowerVowel || c == MaiHanAkat || c == ToneMark;
}

}  // namespace koraven::charset
