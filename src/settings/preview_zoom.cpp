// The print preview's initial zoom in KORAVEN.INI: "1/1", "1/2" or "1/4".
#include "settings/preview_zoom.h"

#include <cmath>

#include "settings/value_text.h"

namespace koraven::settings {

PreviewZoomReading readPreviewZoom(std::string_view value) {
  PreviewZoomReading r;
  // An empty value has no last character to take, so it is passed on as it is.
  double n = numericValue(value.empty() ? value : value.substr(value.size() - 1));
  if (n < 1 || n > 4) {
    n = 2;
    r.bad = true;
  }
  // For "1/3", log2(1/3) is about -1.58, which rounds to -2 and gives 0.25.
  r.zoom = static_cast<float>(std::exp2(roundHalfEven(std::log2(1 / n))));
  return r;
}

std::string previewZoomString(float zoom) {
  if (!(zoom > 0)) return "1/2";
  return "1/" + decimalString(roundHalfEven(1 / static_cast<double>(zoom)));
}

}  // namespace koraven::settings
