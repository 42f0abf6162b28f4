// Character cells: the units that page composition measures, breaks lines between and draws.
#pragma once

#include <cstddef>
#include <string_view>

namespace koraven::print {

struct CellRules {
  bool farEast = false;       // Shift-JIS pairs, no Thai rules
  bool thaiWordWrap = false;  // keep the Thai syllable parts of ExtendThaiCluster together
};

// The length of the cell that starts at byte pos (0-based, pos < text.size()). Under the
// Far-East rules a lead byte and the byte after it; otherwise a character with the combining
// marks after it, extended by the Thai cluster rules when thaiWordWrap is on. CR is a cell of
// its own here; composition takes CR LF as the end of a paragraph before asking.
std::size_t cellLength(std::string_view text, std::size_t pos, CellRules rules);

}  // namespace koraven::print
