// Recognising a Far-East edit font, under which no Thai processing is done.
#include "charset/far_east_font.h"

#include <algorithm>
#include <vector>

namespace koraven::charset {
namespace {

// Having no printer is normal, so a failing list is simply not searched.
template <typename ListFonts>
bool listHas(ListFonts listFonts, const std::string& target) {
  try {
    const std::vector<std::string> names = listFonts();
    return std::find(names.begin(), names.end(), target) != names.end();
  } catch (...) {
    return false;
  }
}

}  // namespace

bool detectFarEastFont(platform::FontCatalog& fonts, const std::string& face) {
  const std::string target = "@" + face;
  return listHas([&] { return fonts.printerFonts(); }, target) ||
         listHas([&] { return fonts.screenFonts(); }, target);
}

}  // namespace koraven::charset
