// Which set the edit text is held in.
#pragma once

#include "program/feature_context.h"

namespace koraven::document {

// Thai processing (no Far-East edit font) with the Thai TrueType setting on: the edit text is in
// the set typing produces, converted from and to TIS-620 at the file's edge.
inline bool editTextHeldInThaiTrueType(const program::FeatureContext& context) {
  return !context.state.farEastFont && context.settings.useThaiTrueType;
}

}  // namespace koraven::document
