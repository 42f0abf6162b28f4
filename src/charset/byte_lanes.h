// Thirty-two bytes at a time: the vector helpers the whole-text conversions share.
#pragma once

// GCC vector extensions: AVX2 in the functions built for it (target_clones), else SSE2. The
// vectors never cross a call boundary (every helper is always inlined into the function that
// dispatches on the processor), so the compiler's note on how such arguments would be passed
// does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace koraven::charset::lanes {

using Bytes = unsigned char __attribute__((vector_size(32)));
using SignedBytes = signed char __attribute__((vector_size(32)));
constexpr std::size_t kLanes = sizeof(Bytes);

[[gnu::always_inline]] inline Bytes splat(int x) { return Bytes{} + static_cast<unsigned char>(x); }
[[gnu::always_inline]] inline Bytes load(const unsigned char* p) {
  Bytes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void store(unsigned char* p, Bytes v) { std::memcpy(p, &v, sizeof v); }
// Lanes 0xFF where the condition holds, 0x00 elsewhere.
[[gnu::always_inline]] inline Bytes equals(Bytes x, int value) { return reinterpret_cast<Bytes>(x == splat(value)); }
// low <= x <= high as one subtraction and one signed compare (the hardware has no unsigned one).
[[gnu::always_inline]] inline Bytes inRange(Bytes x, int low, int high) {
  const auto shifted = reinterpret_cast<SignedBytes>(x - splat(low + 0x80));
  return reinterpret_cast<Bytes>(shifted < reinterpret_cast<SignedBytes>(splat(high - low + 1 - 0x80)));
}
// low <= x <= high against constants made beforehand: see Opaque.
struct Range {
  Bytes bias, limit;
};
[[gnu::always_inline]] inline Range range(int low, int high) {
  return {splat(low + 0x80), splat(high - low + 1 - 0x80)};
}
[[gnu::always_inline]] inline Bytes in(Bytes x, const Range& r) {
  return reinterpret_cast<Bytes>(reinterpret_cast<SignedBytes>(x - r.bias) < reinterpret_cast<SignedBytes>(r.limit));
}
[[gnu::always_inline]] inline Bytes is(Bytes x, Bytes value) { return reinterpret_cast<Bytes>(x == value); }

// A loop with many lane constants runs short of registers, and the compiler then builds each
// constant anew inside the loop (two broadcasts each, all on one port) rather than read it
// from memory. Constants made once before the loop and passed through here are values it
// cannot rebuild, so it keeps them or reads them where they are.
template <typename T>
[[gnu::always_inline]] inline void makeOpaque(T& constants) {
  asm("" : "+m"(constants));
}

[[gnu::always_inline]] inline bool anyHighBit(Bytes x) {
  std::array<std::uint64_t, sizeof(Bytes) / 8> words;
  std::memcpy(words.data(), &x, sizeof x);
  std::uint64_t all = 0;
  for (const std::uint64_t w : words) all |= w;
  return (all & 0x8080808080808080u) != 0;
}
// The lanes of x moved up by one, with the last lane of before in front: each lane's
// predecessor, without reading memory that may have been written meanwhile.
[[gnu::always_inline]] inline Bytes previousLanes(Bytes before, Bytes x) {
  return __builtin_shufflevector(before, x, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62);
}

}  // namespace koraven::charset::lanes
