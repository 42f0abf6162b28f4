// The caption face's font file, cut at build time from the installed Japanese interface face
// (tools/caption_face writes it).
#pragma once

#include <cstddef>

namespace koraven::app {

extern const unsigned char captionFaceFile[];
extern const std::size_t captionFaceFileSize;

}  // namespace koraven::app
