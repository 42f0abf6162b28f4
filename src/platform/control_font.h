// The font of a control, as the font properties of a text box hold it.
#pragma once

#include <string>

namespace koraven::platform {

struct ControlFont {
  std::string face;
  double size = 12;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const ControlFont&) const = default;
};

}  // namespace koraven::platform
