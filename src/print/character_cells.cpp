// Character cells under the Thai and the Far-East rules.
#include "print/character_cells.h"

namespace koraven::print {

namespace {

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isMaiHanAkat(unsigned char b) { return b == 0xD1 || b == 0x98; }
bool isLeadingVowel(unsigned char b) { return b >= 0xE0 && b <= 0xE4; }
bool isToneMark(unsigned char b) { return (b >= 0xE8 && b <= 0xEC) || (b >= 0x9B && b <= 0x9F); }
// PAIYANNOI, SARA A, MAI HAN-AKAT, SARA AA, SARA AM, LAKKHANGYAO, MAIYAMOK.
bool joinsPrevious(unsigned char b) { return (b >= 0xCF && b <= 0xD3) || b == 0xE5 || b == 0xE6; }

unsigned char at(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The end (exclusive) of the character at pos and the marks after it.
std::size_t withMarks(std::string_view text, std::size_t pos) {
  std::size_t end = pos + 1;
  while (end < text.size() && isCombiningMark(at(text, end))) ++end;
  return end;
}

}  // namespace

bool isCombiningMark(unsigned char b) {
  return (b >= 0x81 && b <= 0x84) || (b >= 0x86 && b <= 0x8F) || (b >= 0x98 && b <= 0x9F) || b == 0xD1 ||
         (b >= 0xD4 && b <= 0xDA) || (b >= 0xE7 && b <= 0xEE) || (b >= 0xFC && b <= 0xFE);
}

std::size_t cellLength(std::string_view text, std::size_t pos, CellRules rules) {
  if (rules.farEast) return isLeadByte(at(text, pos)) && pos + 1 < text.size() ? 2 : 1;
  std::size_t end = withMarks(text, pos);
  if (!rules.thaiWordWrap) return end - pos;
  // Each rule pulls in the next character, with its own marks, so that no rule ever leaves a
  // mark at the start of the next line.
  while (end < text.size() && at(text, end) != '\r') {
    const unsigned char last = at(text, end - 1);
    const unsigned char next = at(text, end);
    const bool afterHanAkat = end - pos >= 2 && isMaiHanAkat(at(text, end - 2));
    if (isMaiHanAkat(last) || isLeadingVowel(last) || (isToneMark(last) && afterHanAkat) || joinsPrevious(next))
      end = withMarks(text, end);
    else
      break;
  }
  return end - pos;
}

}  // namespace koraven::print
