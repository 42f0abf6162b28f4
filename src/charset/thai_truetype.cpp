// TIS-620 and the Thai TrueType set (TIS-620 plus positional variant codes), both ways.
#include "charset/thai_truetype.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "charset/byte_lanes.h"
#include "charset/thai_truetype_tables.h"

namespace koraven::charset {

bool toTisChar(unsigned char& c) {
  const unsigned char tis = tables::kToTis[c];
  if (tis == c) return false;
  c = tis;
  return true;
}

int toThaiTrueTypeChar(unsigned char& current, unsigned char& previous,
                       unsigned char& beforePrevious) {
  using namespace tables;
  const unsigned char c = current;
  const unsigned char p = previous;
  if (c == 0xD3) {  // ำ turns a low tone mark chosen one step early back into a high one
    if (p >= 0x86 && p <= 0x8A) {
      previous = static_cast<unsigned char>(p + 0x15);
      return -1;
    }
    if (p >= 0x8B && p <= 0x8F) {
      previous = static_cast<unsigned char>(p + 0x5D);
      return -1;
    }
    return 0;
  }
  if (isUpperVowel(c)) {
    if (!isTallConsonant(p)) return 0;
    current = c == 0xD1 ? 0x98 : c == 0xE7 ? 0x9A : static_cast<unsigned char>(c - 0x53);
    return 1;
  }
  if (isLowerVowel(c)) {
    if (p == 0xAD) {
      previous = 0x90;
      return -1;
    }
    if (p == 0xAE || p == 0xAF) {
      current = static_cast<unsigned char>(c + 0x24);
      return 1;
    }
    if (p == 0xB0) {
      previous = 0x80;
      return -1;
    }
    return 0;
  }
  if (isToneMark(c)) {
    if (isUpperVowel(p)) return 0;  // the plain codes are the high forms
    if (isShiftedUpperVowel(p)) {
      current = static_cast<unsigned char>(c - 0x4D);
    } else if (isTallConsonant(p) || (isLowerVowel(p) && isTallConsonant(beforePrevious))) {
      current = static_cast<unsigned char>(c - 0x62);
    } else {
      current = static_cast<unsigned char>(c - 0x5D);
    }
    return 1;
  }
  return 0;
}

namespace {

// Thirty-two bytes at a time: every rule looks at most two bytes back and one ahead, so each
// output byte is a function of its own window of the original text and the lanes need no
// state from one another.
using namespace lanes;

// The codes, ranges and differences of the rules, made once per call (see makeOpaque).
struct RuleLanes {
  Bytes bb = splat(0xBB), bd = splat(0xBD), bf = splat(0xBF);  // tall consonants
  Bytes saraAm = splat(0xD3), maiHanAkat = splat(0xD1), maiTaiKhu = splat(0xE7);
  Bytes yoYing = splat(0xAD), thoThan = splat(0xB0);
  Range upperVowels = range(0xD4, 0xD7), shiftedVowels = range(0x81, 0x84);
  Range shiftedSigns = range(0x98, 0x9A), lowerVowels = range(0xD8, 0xDA);
  Range doChadaPatak = range(0xAE, 0xAF), toneMarks = range(0xE8, 0xEC);
  Range lowLeftTones = range(0x86, 0x8A), lowTones = range(0x8B, 0x8F);
  Bytes toShiftedVowel = splat(-0x53), toShiftedHanAkat = splat(0x1A), toShiftedTaiKhu = splat(0x06);
  Bytes toLowTone = splat(-0x5D), lowToHighLeft = splat(0x10), lowToLowLeft = splat(-0x05);
  Bytes toLowered = splat(0x24), lowLeftToHighLeft = splat(0x15), lowToHigh = splat(0x5D);
  Bytes toYoYingTrimmed = splat(-0x1D), toThoThanTrimmed = splat(-0x30);

  Bytes isTall(Bytes x) const { return is(x, bb) | is(x, bd) | is(x, bf); }
  Bytes isUpper(Bytes x) const { return is(x, maiHanAkat) | in(x, upperVowels) | is(x, maiTaiKhu); }
  Bytes isShifted(Bytes x) const { return in(x, shiftedVowels) | in(x, shiftedSigns); }
  Bytes isLower(Bytes x) const { return in(x, lowerVowels); }
  Bytes isDoChadaOrPatak(Bytes x) const { return in(x, doChadaPatak); }
};

// The output for the bytes c, with p and q the one and two before them and n the one after.
// The rules for the current byte exclude one another (it is an upper vowel, a lower vowel or
// a tone mark), so their changes are added up as masked differences.
[[gnu::always_inline]] inline Bytes thaiTrueTypeLanes(const RuleLanes& k, Bytes q, Bytes p, Bytes c, Bytes n) {
  if (!anyHighBit(c | n)) return c;  // ASCII: nothing to place
  const Bytes tallP = k.isTall(p), tallQ = k.isTall(q), upperP = k.isUpper(p);
  // p as it was stored one step earlier: an upper vowel after a tall consonant is shifted,
  // a lower vowel after ฎ ฏ is lowered (and so no longer a lower vowel).
  const Bytes plainUpperP = upperP & ~tallQ;
  const Bytes shiftedP = k.isShifted(p) | (upperP & tallQ);
  const Bytes lowerP = k.isLower(p) & ~k.isDoChadaOrPatak(q);

  // ั ็ and ิ-ื shift left after a tall consonant: to 0x98, 0x9A and c - 0x53.
  const Bytes upperDelta = k.toShiftedVowel + (is(c, k.maiHanAkat) & k.toShiftedHanAkat) +
                           (is(c, k.maiTaiKhu) & k.toShiftedTaiKhu);
  // Tone marks: already high after a plain upper vowel; high-left after a shifted one;
  // low-left after a tall consonant (also across a lower vowel); low otherwise.
  const Bytes toneDelta = ~plainUpperP & (k.toLowTone + (shiftedP & k.lowToHighLeft) +
                                          ((tallP | (lowerP & tallQ)) & k.lowToLowLeft));
  const Bytes delta = (k.isUpper(c) & tallP & upperDelta) |
                      (k.isLower(c) & k.isDoChadaOrPatak(p) & k.toLowered) |
                      (in(c, k.toneMarks) & toneDelta);
  const Bytes out = c + delta;

  // Corrections the next byte makes: ำ raises a low tone mark, a lower vowel trims ญ and ฐ.
  const Bytes sara = is(n, k.saraAm), lowerN = k.isLower(n);
  const Bytes fix = (sara & ((in(out, k.lowLeftTones) & k.lowLeftToHighLeft) |
                             (in(out, k.lowTones) & k.lowToHigh))) |
                    (lowerN & ((is(c, k.yoYing) & k.toYoYingTrimmed) | (is(c, k.thoThan) & k.toThoThanTrimmed)));
  return out + fix;
}

// The variant codes and the differences to their TIS-620 characters, made once per call (see
// makeOpaque).
struct VariantLanes {
  Bytes thoThanTrimmed = splat(0x80), yoYingTrimmed = splat(0x90), shiftedHanAkat = splat(0x98);
  Bytes shiftedNikhahit = splat(0x99);
  Range shiftedVowels = range(0x81, 0x84), lowLeftTones = range(0x86, 0x8A), lowTones = range(0x8B, 0x8F);
  Range highLeftMarks = range(0x9A, 0x9F), loweredVowels = range(0xFC, 0xFE);
  Bytes toThoThan = splat(0x30), toVowel = splat(0x53), fromLowLeft = splat(0x62), fromLow = splat(0x5D);
  Bytes toYoYing = splat(0x1D), toHanAkat = splat(0x39), toNikhahit = splat(0x54), fromHighLeft = splat(0x4D);
  Bytes fromLowered = splat(-0x24);
};

// Each variant code back to its TIS-620 character, as a masked difference per lane.
[[gnu::always_inline]] inline Bytes tisLanes(const VariantLanes& k, Bytes c) {
  if (!anyHighBit(c)) return c;
  const Bytes delta = (is(c, k.thoThanTrimmed) & k.toThoThan) | (in(c, k.shiftedVowels) & k.toVowel) |
                      (in(c, k.lowLeftTones) & k.fromLowLeft) | (in(c, k.lowTones) & k.fromLow) |
                      (is(c, k.yoYingTrimmed) & k.toYoYing) | (is(c, k.shiftedHanAkat) & k.toHanAkat) |
                      (is(c, k.shiftedNikhahit) & k.toNikhahit) | (in(c, k.highLeftMarks) & k.fromHighLeft) |
                      (in(c, k.loweredVowels) & k.fromLowered);
  return c + delta;
}

// Whole lanes from in to out (they may be the same buffer); returns the bytes done.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
std::size_t convertWholeLanesToTis(const unsigned char* in, unsigned char* out, std::size_t size) {
  VariantLanes k;
  makeOpaque(k);
  std::size_t i = 0;
  for (; i + kLanes <= size; i += kLanes) store(out + i, tisLanes(k, load(in + i)));
  return i;
}

constexpr std::size_t kChunk = 4096;

[[gnu::always_inline]] inline Bytes laneAt(const RuleLanes& k, const unsigned char* window, std::size_t j) {
  return thaiTrueTypeLanes(k, load(window + j - 2), load(window + j - 1), load(window + j), load(window + j + 1));
}

// window holds the original bytes, with the two before them at window[-2..-1] and the one
// after them at window[length]; it is read up to window[length + kLanes], whose bytes past
// window[length] only make lanes that are not written.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
void convertChunk(const unsigned char* window, unsigned char* out, std::size_t length) {
  RuleLanes k;
  makeOpaque(k);
  std::size_t j = 0;
  for (; j + kLanes <= length; j += kLanes) store(out + j, laneAt(k, window, j));
  if (j < length) {
    const Bytes result = laneAt(k, window, j);
    std::memcpy(out + j, &result, length - j);
  }
}

}  // namespace

void convertToTis(const char* in, std::size_t n, char* out) {
  const auto* from = reinterpret_cast<const unsigned char*>(in);
  auto* to = reinterpret_cast<unsigned char*>(out);
  for (std::size_t i = convertWholeLanesToTis(from, to, n); i < n; ++i) to[i] = tables::kToTis[from[i]];
}

void convertToTis(std::string& text) { convertToTis(text.data(), text.size(), text.data()); }

// The bytes to write now are the held byte, if any, and the block: sequence s. Where the output
// may overwrite the block, and at its edges, they go through a staging window chunk by chunk,
// with the two original bytes before the chunk in front and the one after it behind, so writing
// a result never changes the window of a later byte. Elsewhere the block itself is the window.
std::size_t ThaiTrueTypeStream::convert(std::string_view block, bool last, char* out) {
  const std::size_t held = holding_ ? 1 : 0;
  const std::size_t total = held + block.size();
  const std::size_t emit = last ? total : total == 0 ? 0 : total - 1;
  const auto* in = reinterpret_cast<const unsigned char*>(block.data());
  auto* to = reinterpret_cast<unsigned char*>(out);
  auto byteOfS = [&](std::size_t k) { return k < held ? held_ : in[k - held]; };

  // [0, 2): the bytes before the chunk; then the chunk; then the byte after it (0 at the end of
  // the text) and room for the lanes read past it.
  std::array<unsigned char, 2 + kChunk + kLanes> stage;
  unsigned char* window = stage.data() + 2;
  const auto staged = [&](std::size_t from, std::size_t until) {
    for (std::size_t start = from; start < until; start += kChunk) {
      const std::size_t length = std::min(kChunk, until - start);
      stage[0] = before_[0];
      stage[1] = before_[1];
      if (start < held) {
        window[0] = held_;
        std::memcpy(window + 1, in, length - 1);
      } else {
        std::memcpy(window, in + (start - held), length);
      }
      std::memset(window + length, 0, kLanes);
      if (start + length < total) window[length] = byteOfS(start + length);
      convertChunk(window, to + start, length);
      // window[-1] is before_[1], so a chunk of one byte keeps the one before it.
      before_[0] = length >= 2 ? window[length - 2] : before_[1];
      before_[1] = window[length - 1];
    }
  };

  // The direct stretch of s: its two bytes before, and the lanes it reads past its end, lie in
  // the block, and the output does not overlap the block.
  const auto apart = [&] {
    const auto o = reinterpret_cast<std::uintptr_t>(to), i = reinterpret_cast<std::uintptr_t>(in);
    return o + emit <= i || i + block.size() <= o;
  };
  std::size_t directFrom = std::min(emit, held + 2), directTo = directFrom;
  if (block.size() > 2 + 2 * kLanes && apart()) {
    const std::size_t end = std::min(emit, held + block.size() - kLanes - 1);
    if (end > directFrom) directTo = directFrom + (end - directFrom) / kLanes * kLanes;
  }
  staged(0, directFrom);
  if (directTo > directFrom) {
    const std::size_t length = directTo - directFrom;
    convertChunk(in + (directFrom - held), to + directFrom, length);
    before_[0] = in[directTo - held - 2];
    before_[1] = in[directTo - held - 1];
  }
  staged(directTo, emit);
  holding_ = emit < total;
  if (holding_) held_ = byteOfS(emit);
  return emit;
}

void convertToThaiTrueType(std::string& text) {
  ThaiTrueTypeStream stream;
  stream.convert(text, true, text.data());
}

}  // namespace koraven::charset
