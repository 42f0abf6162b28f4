// The tool bar's pictures drawn at build time (tools/tool_bar_art writes their table).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace koraven::app {

struct PrebuiltPicture {
  std::string_view key;  // "NewButton:up", "LanguageButton:thai", ...
  int width, height;     // pixels, one device pixel each
  bool alpha;
  const std::uint32_t* argb;  // premultiplied, rows top to bottom
};

std::span<const PrebuiltPicture> prebuiltToolBarPictures();

}  // namespace koraven::app
