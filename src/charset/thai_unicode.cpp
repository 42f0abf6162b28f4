// Thai one-byte text (TIS-620 and the Thai TrueType variant codes) to and from UTF-8.
#include "charset/thai_unicode.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "charset/byte_lanes.h"
#include "charset/positional_forms.h"
#include "charset/thai_truetype_tables.h"

namespace koraven::charset {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

constexpr bool isTisThai(unsigned char b) { return (b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB); }

// The UTF-8 of every byte: up to three bytes, first byte lowest, with their count in the top
// byte, so that one four-byte store and one addition write any of them.
constexpr std::array<std::uint32_t, 256> kUtf8OfByte = [] {
  std::array<std::uint32_t, 256> m{};
  for (int c = 0; c < 256; ++c) {
    const unsigned char b = tables::kToTis[c];
    if (b < 0x80) {
      m[c] = b | (1u << 24);
      continue;
    }
    const char32_t cp = isTisThai(b) ? char32_t{0x0E00} + (b - 0xA0) : kReplacement;
    m[c] = (0xE0u | (cp >> 12)) | ((0x80u | ((cp >> 6) & 0x3F)) << 8) | ((0x80u | (cp & 0x3F)) << 16) |
           (3u << 24);
  }
  return m;
}();

// The TIS-620 byte of U+0E00 + i, or 0 when it has none.
constexpr std::array<unsigned char, 0x80> kTisOfThaiBlock = [] {
  std::array<unsigned char, 0x80> m{};
  for (int i = 0; i < 0x80; ++i) {
    const int b = i + 0xA0;
    if (b <= 0xFF && isTisThai(static_cast<unsigned char>(b))) m[i] = static_cast<unsigned char>(b);
  }
  return m;
}();

// The TIS-620 byte of a code point, or 0 when it has none.
unsigned char tisOf(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp >= 0x0E00 && cp < 0x0E80) return kTisOfThaiBlock[cp - 0x0E00];
  // A positional form stands for its variant code, and that for its base character.
  if (const int variant = variantOfPositionalForm(cp); variant >= 0) return tables::kToTis[variant];
  return 0;
}

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr char32_t kUnfinished = 0xFFFFFFFE;  // valid so far, but the input ends inside it

// Decodes one sequence at pos and advances pos. An ill-formed sequence gives kInvalid and
// consumes its maximal valid prefix (at least one byte), so one bad sequence is one "?".
char32_t decodeUtf8(const unsigned char* s, std::size_t n, std::size_t& pos) {
  const unsigned char lead = s[pos++];
  if (lead < 0x80) return lead;
  int more;
  char32_t cp;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kInvalid;
  }
  for (int k = 0; k < more; ++k) {
    if (pos >= n) return kUnfinished;
    const unsigned char b = s[pos];
    if (b < low || b > high) return kInvalid;
    low = 0x80, high = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

// One sequence at in[pos] by the full rules, for everything but ASCII and three-byte Thai.
// Returns false, leaving pos, when the end of in cuts the sequence and more is to come.
bool decodeOther(const unsigned char* in, std::size_t n, bool atEnd, std::size_t& pos,
                 unsigned char*& o, std::size_t& misses) {
  const std::size_t start = pos;
  char32_t cp = decodeUtf8(in, n, pos);
  if (cp == kUnfinished) {
    if (!atEnd) {
      pos = start;
      return false;
    }
    cp = kInvalid;
  }
  const unsigned char b = cp == kInvalid ? 0 : tisOf(cp);
  if (b == 0 && cp != 0) {
    *o++ = '?';
    ++misses;
  } else {
    *o++ = b;
  }
  return true;
}

using namespace lanes;

// The lanes of values whose keeps lane is 0xFF, stored in order at to (which has room for
// all 32); returns how many.
using CompactLanes = std::size_t (*)(const unsigned char* values, const unsigned char* keeps,
                                     unsigned char* to);

std::size_t compactOneByOne(const unsigned char* values, const unsigned char* keeps, unsigned char* to) {
  std::size_t o = 0;
  for (std::size_t i = 0; i < kLanes; ++i) {
    to[o] = values[i];
    o += keeps[i] & 1;
  }
  return o;
}

// Eight lanes at a time, gathered by a bit-extract with the kept lanes as its mask.
__attribute__((target("bmi2,popcnt"))) std::size_t compactByWords(const unsigned char* values,
                                                           const unsigned char* keeps, unsigned char* to) {
  std::size_t o = 0;
  for (std::size_t g = 0; g < kLanes; g += 8) {
    std::uint64_t v, k;
    std::memcpy(&v, values + g, 8);
    std::memcpy(&k, keeps + g, 8);
    const std::uint64_t kept = _pext_u64(v, k);
    std::memcpy(to + o, &kept, 8);
    o += static_cast<std::size_t>(__builtin_popcountll(k)) / 8;
  }
  return o;
}

const CompactLanes compactLanes =
    __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") ? compactByWords : compactOneByOne;

// Thirty-two bytes a step while they hold only ASCII and three-byte Thai sequences that start
// in the step: each ASCII byte and each Thai lead gives one output byte, made from itself and
// the two bytes after it, and a sequence running past the step is skipped over by starting the
// next step after it. A step with anything else (another sequence, a Thai code point without
// a TIS-620 byte) ends the run for the character-by-character path. Returns the bytes read;
// *written tells the bytes written.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
std::size_t decodeThaiLanes(const unsigned char* in, std::size_t n, unsigned char* out,
                            std::size_t* written) {
  const Bytes none = splat(0);
  std::size_t pos = 0, o = 0;
  while (pos + kLanes + 2 <= n) {
    const Bytes c = load(in + pos);
    if (!anyHighBit(c)) {  // plain ASCII
      store(out + o, c);
      o += kLanes;
      pos += kLanes;
      continue;
    }
    const Bytes next = load(in + pos + 1), after = load(in + pos + 2);
    const Bytes ascii = inRange(c, 0x00, 0x7F);
    const Bytes thai = equals(c, 0xE0) & inRange(next, 0xB8, 0xB9) & inRange(after, 0x80, 0xBF);
    const Bytes inside = previousLanes(none, thai) | previousLanes(none, previousLanes(none, thai));
    const Bytes tis = (((next & splat(1)) << 6) | (after & splat(0x3F))) + splat(0xA0);
    const Bytes known = inRange(tis, 0xA1, 0xDA) | inRange(tis, 0xDF, 0xFB);
    if (anyHighBit(~(ascii | thai | inside) | (thai & ~known))) break;
    std::array<unsigned char, kLanes> values, keeps;
    store(values.data(), (ascii & c) | (thai & tis));
    store(keeps.data(), ascii | thai);
    o += compactLanes(values.data(), keeps.data(), out + o);
    pos += kLanes + (thai[kLanes - 1] ? 2 : thai[kLanes - 2] ? 1 : 0);
  }
  *written = o;
  return pos;
}

// Decodes in[0..n) into out and returns the bytes written. Unless atEnd, it stops before a
// sequence that the end of in cuts; *consumed tells where. Nearly all of a Thai text is
// three-byte Thai sequences and ASCII: they go by whole lanes while they can, and a stretch
// with anything else goes character by character before the lanes are tried again.
std::size_t decodeBlock(const unsigned char* in, std::size_t n, bool atEnd, unsigned char* out,
                        std::size_t* consumed, std::size_t& misses) {
  unsigned char* o = out;
  std::size_t pos = 0;
  for (;;) {
    std::size_t written = 0;
    pos += decodeThaiLanes(in + pos, n - pos, o, &written);
    o += written;
    // A sequence that starts in the next 32 bytes ends at most 35 bytes from here: with that
    // many left, none of them is cut by the end.
    if (pos + kLanes + 3 > n) break;
    for (const std::size_t until = pos + kLanes; pos < until;) {
      if (in[pos] < 0x80) {
        *o++ = in[pos++];
      } else {
        decodeOther(in, n, true, pos, o, misses);
      }
    }
  }
  while (pos < n) {
    if (in[pos] < 0x80) {
      *o++ = in[pos++];
    } else if (!decodeOther(in, n, atEnd, pos, o, misses)) {
      break;
    }
  }
  *consumed = pos;
  return static_cast<std::size_t>(o - out);
}

}  // namespace

// The UTF-8 of every pair of bytes in one word, first byte lowest, with the count of its bytes
// in the top byte: one lookup and one store write two characters. Made at first use (512 KiB;
// a Thai text touches only the few thousand pairs of its own letters).
const std::array<std::uint64_t, 0x10000>& utf8OfPairs() {
  static const auto pairs = [] {
    auto table = std::make_unique<std::array<std::uint64_t, 0x10000>>();
    for (unsigned pair = 0; pair < 0x10000; ++pair) {
      const std::uint32_t first = kUtf8OfByte[pair & 0xFF], second = kUtf8OfByte[pair >> 8];
      const unsigned firstLength = first >> 24, length = firstLength + (second >> 24);
      (*table)[pair] = (first & 0xFFFFFFu) | (std::uint64_t{second & 0xFFFFFFu} << (8 * firstLength)) |
                       (std::uint64_t{length} << 56);
    }
    return table;
  }();
  return *pairs;
}

std::size_t thaiBytesToUtf8(const char* in, std::size_t n, char* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  const std::array<std::uint64_t, 0x10000>& pairs = utf8OfPairs();
  char* o = out;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if ((word & kHighBits) == 0) {
      std::memcpy(o, &word, 8);
      o += 8;
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      const std::uint64_t two = pairs[(word >> (16 * k)) & 0xFFFF];
      std::memcpy(o, &two, 8);
      o += two >> 56;
    }
  }
  for (; i < n; ++i) {
    const std::uint32_t e = kUtf8OfByte[bytes[i]];
    std::memcpy(o, &e, 4);
    o += e >> 24;
  }
  return static_cast<std::size_t>(o - out);
}

std::string thaiBytesToUtf8(std::string_view bytes) {
  std::string out(3 * bytes.size() + 2, '\0');
  out.resize(thaiBytesToUtf8(bytes.data(), bytes.size(), out.data()));
  return out;
}

std::size_t Utf8ToThaiStream::convert(std::string_view block, bool last, char* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(block.data());
  auto* o = reinterpret_cast<unsigned char*>(out);
  std::size_t skip = 0;
  if (carriedLength_ > 0) {
    // The cut sequence with the first bytes of the block: enough to finish any sequence.
    std::array<unsigned char, 3 + 4> joined;
    const std::size_t fromBlock = std::min<std::size_t>(block.size(), 4);
    std::memcpy(joined.data(), carried_.data(), carriedLength_);
    std::memcpy(joined.data() + carriedLength_, in, fromBlock);
    const std::size_t length = carriedLength_ + fromBlock;
    const bool wholeBlock = fromBlock == block.size();
    std::size_t used = 0;
    o += decodeBlock(joined.data(), length, last && wholeBlock, o, &used, unmapped_);
    if (used < carriedLength_) {  // still unfinished: the block was shorter than the rest of it
      carriedLength_ = length - used;
      std::memmove(carried_.data(), joined.data() + used, carriedLength_);
      return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out));
    }
    skip = used - carriedLength_;
    carriedLength_ = 0;
  }
  std::size_t used = 0;
  o += decodeBlock(in + skip, block.size() - skip, last, o, &used, unmapped_);
  carriedLength_ = block.size() - skip - used;
  std::memcpy(carried_.data(), in + skip + used, carriedLength_);
  return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out));
}

std::string utf8ToThaiBytes(std::string_view utf8, std::size_t* unmapped) {
  std::string out(utf8.size(), '\0');
  Utf8ToThaiStream stream;
  out.resize(stream.convert(utf8, true, out.data()));
  if (unmapped != nullptr) *unmapped = stream.unmapped();
  return out;
}

}  // namespace koraven::charset
