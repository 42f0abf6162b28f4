// The edit font: applying it, refusing a face the window system cannot show, the Far-East test.
#include "options/edit_font.h"

#include <stdexcept>

#include "options/far_east_faces.h"

namespace koraven::options {

void EditFont::setFont(const platform::ControlFont& font) {
  checkFace(font.face);
  context_.window.setEditFont(font);
}

void EditFont::checkFace(const std::string& face) {
  if (!context_.platform.fonts.acceptsFace(face)) throw std::runtime_error("font face refused: " + face);
}

void EditFont::detectFarEastFont(const std::string& face) {
  context_.state.farEastFont = isFarEastFace(context_.platform.fonts, face);
  context_.window.setFarEastMode(context_.state.farEastFont);
}

}  // namespace koraven::options
