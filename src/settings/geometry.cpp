// Window positions in KORAVEN.INI: "left top width height" in twips.
#include "settings/geometry.h"

#include <cmath>

#include "settings/value_text.h"

namespace koraven::settings {
namespace {

// The number before the first space of rest; rest moves past it and the blanks after it.
double nextNumber(std::string_view& rest) {
  size_t space = rest.find(' ');
  double value = numericValue(rest.substr(0, space));
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  size_t next = rest.find_first_not_of(" \t");
  rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  return value;
}

double onScreen(double edge, double screen) {
  if (edge < 0) return 0;
  if (edge > screen) return screen / 2;
  return edge;
}

}  // namespace

WindowGeometry readGeometry(std::string_view value, double screenWidth, double screenHeight) {
  WindowGeometry g;
  g.left = onScreen(nextNumber(value), screenWidth);
  g.top = onScreen(nextNumber(value), screenHeight);
  g.width = std::fabs(nextNumber(value));
  g.height = std::fabs(nextNumber(value));
  return g;
}

std::string geometryString(const WindowGeometry& g) {
  return decimalString(g.left) + " " + decimalString(g.top) + " " + decimalString(g.width) + " " +
         decimalString(g.height);
}

}  // namespace koraven::settings
