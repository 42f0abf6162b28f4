// How settings values are read from and written to their text in KORAVEN.INI.
#pragma once

#include <string>
#include <string_view>

namespace koraven::settings {

std::string upperAscii(std::string_view text);
// Without spaces and tabs on both sides.
std::string trimBlanks(std::string_view text);

// The value of the longest numeric prefix of text (after leading blanks): sign, digits,
// decimal point, exponent. 0 when there is none. Always finite: an overflowing number gives
// the largest double of its sign.
double numericValue(std::string_view text);

// Rounds to the nearest whole number, halves to the even one.
double roundHalfEven(double value);

// The shortest decimal form that reads back as the same value: no thousands separators, no
// exponent, no decimal point for a whole value, "-" when negative, "0" for either zero.
std::string decimalString(int value);
std::string decimalString(float value);   // shortest for single precision
std::string decimalString(double value);

// "Yes" or "No".
std::string yesNo(bool flag);
// The two readings of a yes/no value, case ignored.
bool isNotNo(std::string_view value);  // anything but "NO"
bool isYes(std::string_view value);    // only "YES"

}  // namespace koraven::settings
