// Character cells under the Thai and the Far-East rules.
#include "print/character_cells.h"

#include "charset/byte_class.h"

namespace koraven::print {

namespace {

using charset::FontMode;
using charset::isHighToneMark;
using charset::isLeadingVowel;
using charset::isMaiHanAkat;

// PAIYANNOI, SARA A, MAI HAN-AKAT, SARA AA, SARA AM, LAKKHANGYAO, MAIYAMOK.
bool joinsPrevious(unsigned char b) { return (b >= 0xCF && b <= 0xD3) || b == 0xE5 || b == 0xE6; }

unsigned char at(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The end (exclusive) of the character at pos and the marks after it.
std::size_t withMarks(std::string_view text, std::size_t pos, FontMode mode) {
  std::size_t end = pos + 1;
  while (end < text.size() && charset::isCombining(at(text, end), mode)) ++end;
  return end;
}

}  // namespace

std::size_t cellLength(std::string_view text, std::size_t pos, CellRules rules) {
  const FontMode mode = charset::fontModeOf(rules.farEast);
  if (charset::isLeadByte(at(text, pos), mode)) return pos + 1 < text.size() ? 2 : 1;
  std::size_t end = withMarks(text, pos, mode);
  if (mode != FontMode::Thai || !rules.thaiWordWrap) return end - pos;
  // Each rule pulls in the next character, with its own marks, so that no rule ever leaves a
  // mark at the start of the next line.
  while (end < text.size() && at(text, end) != '\r') {
    const unsigned char last = at(text, end - 1);
    const unsigned char next = at(text, end);
    const bool afterHanAkat = end - pos >= 2 && isMaiHanAkat(at(text, end - 2));
    if (isMaiHanAkat(last) || isLeadingVowel(last) || (isHighToneMark(last) && afterHanAkat) || joinsPrevious(next))
      end = withMarks(text, end, mode);
    else
      break;
  }
  return end - pos;
}

}  // namespace koraven::print
