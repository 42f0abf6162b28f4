// Whether a face is a Far-East font, by the screen's and the printer's font lists.
#include "options/far_east_faces.h"

#include <stdexcept>
#include <vector>

#include "charset/far_east_font.h"

namespace koraven::options {
namespace {

// Having no printer is normal, so a list that cannot be read is searched as an empty one.
template <typename ListFaces>
std::vector<std::string> readableFaces(ListFaces listFaces) {
  try {
    return listFaces();
  } catch (const std::runtime_error&) {
    return {};
  }
}

}  // namespace

bool isFarEastFace(platform::FontCatalog& fonts, const std::string& face) {
  if (const auto known = fonts.knowsFarEastCompanion(face)) return *known;
  return charset::detectFarEastFont(readableFaces([&] { return fonts.printerFonts(); }), face) ||
         charset::detectFarEastFont(readableFaces([&] { return fonts.screenFonts(); }), face);
}

}  // namespace koraven::options
