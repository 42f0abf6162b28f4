// The print preview's initial zoom in KORAVEN.INI: "1/1", "1/2" or "1/4".
#pragma once

#include <string>
#include <string_view>

namespace koraven::settings {

struct PreviewZoomReading {
  float zoom = 0.5f;  // 1, 0.5 or 0.25
  bool bad = false;   // n was outside 1 to 4 and became 2
};

// Only the last character counts as n; 1/n is snapped to the nearest power of two (in the
// exponent, halves to even), so "1/3" gives 0.25.
PreviewZoomReading readPreviewZoom(std::string_view value);

// "1/" and the whole number nearest to 1/zoom; "1/2" for a zoom that is not positive.
std::string previewZoomString(float zoom);

}  // namespace koraven::settings
