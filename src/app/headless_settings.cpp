// The settings host without a window: the font checks and the Far-East test as the editor's.
#include "app/headless_settings.h"

#include <stdexcept>

#include "options/far_east_faces.h"

namespace koraven::app {

void HeadlessSettingsHost::setEditFont(const platform::ControlFont& font) {
  checkFace(font.face);
  font_ = font;
}

void HeadlessSettingsHost::detectFarEastFont(const std::string& face) {
  state_.farEastFont = options::isFarEastFace(fonts_, face);
}

void HeadlessSettingsHost::checkFace(const std::string& face) {
  if (!fonts_.acceptsFace(face)) throw std::runtime_error("font face refused: " + face);
}

}  // namespace koraven::app
