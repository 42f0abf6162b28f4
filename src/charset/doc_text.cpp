// Clean-up of the raw bytes of a CU-Writer document into plain edit text.
#include "charset/doc_text.h"

#include <array>
#include <cstddef>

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

}  // namespace

// A deleted byte lets the next one move into its place; compacting with a separate write
// position examines exactly the same bytes in the same order in one pass. The "previous code"
// is always the byte examined just before, deleted or not, i.e. the original predecessor.
// Runs of plain text (nearly everything) are copied by a tight loop without the dispatch.
void convertDocText(std::string& text) {
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t out = 0;
  std::size_t i = 0;
  unsigned char previous = 0;
  while (i < n) {
    const std::size_t runStart = i;
    if (out == i) {
      while (i < n && kDocActions[bytes[i]] == DocAction::Keep) ++i;
      out = i;
    } else {
      while (i < n && kDocActions[bytes[i]] == DocAction::Keep) bytes[out++] = bytes[i++];
    }
    if (i == n) break;
    if (i > runStart) previous = bytes[out - 1];  // the run's last byte, kept as it was
    const unsigned char c = bytes[i];
    const bool last = i + 1 == n;
    bool keep = true;
    unsigned char result = c;
    switch (kDocActions[c]) {
      case DocAction::Keep: break;
      case DocAction::Delete: keep = false; break;
      case DocAction::Space: result = ' '; break;
      case DocAction::Lf: keep = previous == 0x0D; break;
      case DocAction::Cr: keep = !last && bytes[i + 1] == 0x0A; break;
      case DocAction::Eof: keep = last; break;
    }
    if (keep) bytes[out++] = result;
    previous = c;
    ++i;
  }
  text.resize(out);
}

}  // namespace koraven::charset
