// How settings values are read from and written to their text in KORAVEN.INI.
#include "settings/value_text.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace koraven::settings {

// Turns settings text into numbers and flags and back, with no state shared between calls. Reading
// is lenient: numericValue finds the end of the numeric prefix by hand, lets from_chars convert it
// and settles out-of-range results itself, so junk gives 0 and not an error. Writing goes the
// other way through shortestFixed, which both floating-point overloads use.
std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string trimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double numericValue(std::string_view text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  // The sign is kept aside and applied at the end, because from_chars does not accept a leading
  // plus.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const size_t start = i;
  size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    // An exponent counts only with a digit after it, so "12e+" reads as 12.
    if (e < text.size() && isDigit(text[e])) {
      i = e;
      while (i < text.size() && isDigit(text[i])) ++i;
    }
  }
  double value = 0;
  auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, value);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double. The mantissa has a nonzero digit (else it would
    // be 0); whether it overflowed shows in its magnitude: integer digits plus exponent.
    std::string_view number = text.substr(start, i - start);
    size_t ePos = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
      std::string_view ex = number.substr(ePos + 1);
      bool minus = !ex.empty() && ex.front() == '-';
      if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) ex.remove_prefix(1);
      // The cap keeps a very long exponent from overflowing the integer.
      for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
      if (minus) exponent = -exponent;
    }
    size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    size_t lead = whole.find_first_not_of('0');
    long long magnitude;
    if (lead != std::string_view::npos) {
      // "00123e400" has 3 integer digits after its leading zeros, so 3 + 400 = 403 means overflow.
      magnitude = static_cast<long long>(whole.size() - lead) + exponent;
    } else {
      std::string_view fraction = point == std::string_view::npos ? "" : mantissa.substr(point + 1);
      // "0.001e-400" has 2 zeros after the point, so -400 - 2 = -402 means underflow, giving 0.
      magnitude = exponent - static_cast<long long>(fraction.find_first_not_of('0'));
    }
    value = magnitude > 0 ? DBL_MAX : 0;
  }
  return negative ? -value : value;
}

double roundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::string decimalString(int value) { return std::to_string(value); }

namespace {
template <typename T>
std::string shortestFixed(T value) {
  // Catches negative zero too, which to_chars would write as "-0".
  if (value == 0 || !std::isfinite(value)) return "0";
  std::array<char, 400> buffer;  // DBL_MAX written out has 309 digits
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::fixed);
  return ec == std::errc() ? std::string(buffer.data(), end) : "0";
}
}  // namespace

// Needs its own overload: 0.1f widened to double would be written as 0.10000000149011612.
std::string decimalString(float value) { return shortestFixed(value); }
std::string decimalString(double value) { return shortestFixed(value); }

std::string yesNo(bool flag) { return flag ? "Yes" : "No"; }
// An empty or misspelt value is true here but false in isYes. Neither trims, so "No" followed by a
// blank also counts as not "NO".
bool isNotNo(std::string_view value) { return upperAscii(value) != "NO"; }
bool isYes(std::string_view value) { return upperAscii(value) == "YES"; }

}  // namespace koraven::settings
