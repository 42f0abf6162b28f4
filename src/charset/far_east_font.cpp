// Recognising a Far-East edit font, under which no Thai processing is done.
#include "charset/far_east_font.h"

#include <algorithm>

namespace koraven::charset {

bool detectFarEastFont(std::span<const std::string> faceNames, const std::string& face) {
  const std::string target = "@" + face;
  return std::find(faceNames.begin(), faceNames.end(), target) != faceNames.end();
}

}  // namespace koraven::charset
