// Font specs ("Arial Bold Italic") and FontSpec records, to and from control fonts.
#include "settings/font_spec.h"

#include <algorithm>

#include "settings/value_text.h"

namespace koraven::settings {
namespace {

// Sets flag by whether word occurs in spec, cutting its first occurrence out.
void takeWord(std::string& spec, std::string_view word, bool& flag) {
  // The search runs on an upper-cased copy but the cut is made in spec, so word must be in upper
  // case and upperAscii must keep every byte in its place.
  size_t at = upperAscii(spec).find(word);
  flag = at != std::string::npos;
  if (flag) spec.erase(at, word.size());
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// "Arial Bold Italic" loses BOLD, then ITALIC, and the blanks left behind are trimmed off to give
// "Arial".
void applyFontSpec(std::string_view spec, platform::ControlFont& font) {
  std::string rest(spec);
  takeWord(rest, "BOLD", font.bold);
  takeWord(rest, "ITALIC", font.italic);
  font.face = trimBlanks(rest);
}

std::string fontSpecString(const platform::ControlFont& font) {
  return font.face + (font.bold ? " Bold" : "") + (font.italic ? " Italic" : "");
}

std::string fontSpecString(const FontSpec& spec) {
  return trimBlanks(spec.name) + (spec.bold ? " Bold" : "") + (spec.italic ? " Italic" : "");
}

FontSpec getFontSpec(const platform::ControlFont& font) {
  FontSpec spec;
  std::string name = trimBlanks(font.face);
  if (name.size() > kFontNameLength) {
    // name[cut] is the first byte dropped. While it continues a character, the cut moves back to
    // that character's lead byte: a three-byte character at bytes 38 to 40 goes whole, leaving 38
    // bytes.
    size_t cut = kFontNameLength;
    while (cut > 0 && isContinuationByte(name[cut])) --cut;
    name = trimBlanks(name.substr(0, cut));
  }
  spec.name = name;
  // Clamped before the cast, since converting a double outside the 16-bit range is undefined.
  spec.size = static_cast<int16_t>(std::clamp(roundHalfEven(font.size), -32768.0, 32767.0));
  spec.bold = font.bold;
  spec.italic = font.italic;
  spec.underline = font.underline;
  return spec;
}

void applyFontRecord(const FontSpec& spec, platform::ControlFont& font) {
  font.size = spec.size;
  // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0: an empty
  // face.
  font.face = spec.name.substr(0, spec.name.find_last_not_of(' ') + 1);
  font.bold = spec.bold;
  font.italic = spec.italic;
  font.underline = spec.underline;
}

}  // namespace koraven::settings
