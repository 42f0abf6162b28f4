// Clean-up of the raw bytes of a CU-Writer document into plain edit text.
#include "charset/doc_text.h"

#include <array>
#include <cstddef>

#include "charset/byte_lanes.h"

namespace koraven::charset {
namespace {

enum class DocAction : unsigned char { Keep, Delete, Space, Lf, Cr, Eof };

constexpr std::array<DocAction, 256> kDocActions = [] {
  std::array<DocAction, 256> a{};
  for (int c = 0; c < 256; ++c) {
    DocAction act = DocAction::Space;                         // 0x7F-0xA0, 0xDB-0xDE, 0xFA-0xFF
    if (c < 0x20 || c == 0x8D) act = DocAction::Delete;       // controls, soft line end mark
    if (c == 0x09 || (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDA) ||
        (c >= 0xDF && c <= 0xF9)) {
      act = DocAction::Keep;
    }
    if (c == 0x0A) act = DocAction::Lf;
    if (c == 0x0D) act = DocAction::Cr;
    if (c == 0x1A) act = DocAction::Eof;
    a[c] = act;
  }
  return a;
}();

// One byte by the rules; next is the byte after it, or -1 when the text ends there.
[[gnu::always_inline]] inline void cleanByte(unsigned char c, int next, unsigned char& previous,
                                             unsigned char*& out) {
  bool keep = true;
  unsigned char result = c;
  switch (kDocActions[c]) {
    case DocAction::Keep: break;
    case DocAction::Delete: keep = false; break;
    case DocAction::Space: result = ' '; break;
    case DocAction::Lf: keep = previous == 0x0D; break;
    case DocAction::Cr: keep = next == 0x0A; break;
    case DocAction::Eof: keep = next < 0; break;
  }
  if (keep) *out++ = result;
  previous = c;
}

using namespace lanes;

// Whole lanes from in[1] on, as long as each lane's next byte is in the block too (so no 0x1A
// there is the last byte). A lane's predecessor comes from the lanes already loaded, and
// everything written lies before the bytes still to be read, so in and out may be the same
// buffer. Returns the bytes read; *written tells the bytes written and *lastRead the original
// byte read last.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
std::size_t cleanWholeLanes(const unsigned char* in, std::size_t n, unsigned char* out,
                            std::size_t* written, unsigned char* lastRead) {
  std::size_t i = 1;
  std::size_t o = 0;
  if (n < 1 + kLanes + 1) {
    *written = 0;
    return 0;
  }
  Bytes before = splat(in[0]);
  for (; i + kLanes + 1 <= n; i += kLanes) {
    const Bytes c = load(in + i);
    const Bytes next = load(in + i + 1);
    const Bytes previous = previousLanes(before, c);
    before = c;
    const Bytes plain = equals(c, 0x09) | inRange(c, 0x20, 0x7E) | inRange(c, 0xA1, 0xDA) |
                        inRange(c, 0xDF, 0xF9);
    const Bytes space = (inRange(c, 0x7F, 0xA0) & ~equals(c, 0x8D)) | inRange(c, 0xDB, 0xDE) |
                        inRange(c, 0xFA, 0xFF);
    const Bytes kept = plain | space | (equals(c, 0x0A) & equals(previous, 0x0D)) |
                       (equals(c, 0x0D) & equals(next, 0x0A));
    const Bytes value = (c & ~space) | (space & splat(' '));
    if (!anyHighBit(~kept)) {
      store(out + o, value);
      o += kLanes;
      continue;
    }
    std::array<unsigned char, kLanes> values, keeps;
    store(values.data(), value);
    store(keeps.data(), kept);
    for (std::size_t k = 0; k < kLanes; ++k) {
      out[o] = values[k];
      o += keeps[k] & 1;
    }
  }
  *written = o;
  *lastRead = before[kLanes - 1];
  return i;
}

// Cleans in[0..n) into out and returns the bytes written; next is the byte after in[n - 1], or
// -1 when the text ends there.
std::size_t cleanBlock(const unsigned char* in, std::size_t n, int next, unsigned char& previous,
                       unsigned char* out) {
  unsigned char* o = out;
  std::size_t i = 0;
  if (n == 0) return 0;
  cleanByte(in[0], n > 1 ? in[1] : next, previous, o);
  std::size_t written = 0;
  const std::size_t read = cleanWholeLanes(in, n, o, &written, &previous);
  if (read > 0) {
    o += written;
    i = read;
  } else {
    i = 1;
  }
  for (; i < n; ++i) cleanByte(in[i], i + 1 < n ? in[i + 1] : next, previous, o);
  return static_cast<std::size_t>(o - out);
}

}  // namespace

std::size_t DocTextStream::convert(std::string_view block, bool last, char* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(block.data());
  auto* o = reinterpret_cast<unsigned char*>(out);
  std::size_t written = 0;
  if (holding_) {
    if (block.empty() && !last) return 0;
    written += cleanBlock(&held_, 1, block.empty() ? -1 : in[0], previous_, o);
    holding_ = false;
  }
  if (block.empty()) return written;
  const std::size_t now = last ? block.size() : block.size() - 1;
  written += cleanBlock(in, now, now < block.size() ? in[now] : -1, previous_, o + written);
  if (!last) {
    holding_ = true;
    held_ = in[now];
  }
  return written;
}

void convertDocText(std::string& text) {
  DocTextStream stream;
  text.resize(stream.convert(text, true, text.data()));
}

}  // namespace koraven::charset
