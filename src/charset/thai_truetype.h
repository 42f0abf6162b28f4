// TIS-620 and the Thai TrueType set (TIS-620 plus positional variant codes), both ways.
#pragma once

#include <string>

namespace koraven::charset {

// Replaces a variant code by its TIS-620 character; true when it did.
bool toTisChar(unsigned char& c);

// Chooses the positional form of current after previous (and beforePrevious), or corrects
// previous. Returns 0 (nothing changed), 1 (current replaced) or -1 (previous replaced).
int toThaiTrueTypeChar(unsigned char& current, unsigned char& previous,
                       unsigned char& beforePrevious);

// Whole-text conversions; the length never changes.
void convertToTis(std::string& text);
void convertToThaiTrueType(std::string& text);

}  // namespace koraven::charset
