// The edit font: applying it, refusing a face the window system cannot show, the Far-East test.
#pragma once

#include <string>

#include "platform/control_font.h"
#include "program/feature_context.h"

namespace koraven::options {

class EditFont {
 public:
  explicit EditFont(program::FeatureContext& context) : context_(context) {}

  platform::ControlFont font() const { return context_.window.editFont(); }
  // Throws std::runtime_error when the window system refuses the face.
  void setFont(const platform::ControlFont& font);
  void checkFace(const std::string& face);
  // Sets the program's Far-East flag for this face and shows the text accordingly.
  void detectFarEastFont(const std::string& face);

 private:
  program::FeatureContext& context_;
};

}  // namespace koraven::options
