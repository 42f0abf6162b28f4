// The program's own texts are UTF-8 strings; Qt shows QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace koraven::app {

inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace koraven::app
