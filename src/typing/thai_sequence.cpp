// The Thai input sequence check as a table of previous class by typed class.
#include "typing/thai_sequence.h"

#include <array>

#include "charset/byte_class.h"

namespace koraven::typing {
namespace {

enum Verdict : unsigned char {
  A,   // accepted
  R,   // refused
  S,   // refused unless the previous character is a space (a mark written on its own)
  N,   // refused after NIKHAHIT or YAMAKKAN, which take no tone mark
  Am,  // refused when the typed character is SARA AM
  O,   // refused unless the typed character is a space or SARA A
};

constexpr int kClasses = 12;
using Row = std::array<Verdict, kClasses>;

// Row: class of the previous character; column: class of the typed character.
// Columns:          Ct As Cn Fv  Uv Lv Mh Ld Tn Vl Rp Ot
constexpr std::array<Row, kClasses> kRules = {{
    /* 0 control   */ {A, A, A, A, S, S, S, A, S, A, A, A},
    /* 1 ASCII     */ {A, A, A, A, S, S, S, A, S, A, A, A},
    /* 2 consonant */ {A, A, A, A, A, A, A, A, A, A, A, A},
    /* 3 foll. v.  */ {A, A, A, Am, R, R, R, A, R, A, A, A},
    /* 4 upper v.  */ {A, A, A, R, R, R, R, A, N, A, A, A},
    /* 5 lower v.  */ {A, A, A, R, R, R, R, A, N, A, A, A},
    /* 6 han-akat  */ {R, O, A, O, R, R, R, R, A, R, R, R},
    /* 7 leading v.*/ {A, A, A, R, R, R, R, A, R, R, R, A},
    /* 8 tone mark */ {A, A, A, A, R, R, R, A, R, A, A, A},
    /* 9 ฤ ฦ ๅ     */ {A, A, A, R, R, R, R, A, R, A, R, A},
    /* 10 ฯ ๆ      */ {A, A, A, R, R, R, R, A, R, A, A, A},
    /* 11 other    */ {A, A, A, A, S, S, S, A, S, A, A, A},
}};

constexpr unsigned char kSpace = 0x20, kSaraA = 0xD0, kSaraAm = 0xD3, kNikhahit = 0xED,
                        kYamakkan = 0xEE;

}  // namespace

bool isInvalidSequence(unsigned char typed, unsigned char previous) {
  switch (kRules[charset::charClass(previous)][charset::charClass(typed)]) {
    case A: return false;
    case R: return true;
    case S: return previous != kSpace;
    case N: return previous == kNikhahit || previous == kYamakkan;
    case Am: return typed == kSaraAm;
    case O: return typed != kSpace && typed != kSaraA;
  }
  return false;
}

}  // namespace koraven::typing
