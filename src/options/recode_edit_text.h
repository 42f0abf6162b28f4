// Rewriting the whole edit text in the character set it is to be held in.
#pragma once

#include "charset/conversion_progress.h"
#include "platform/text_box.h"

namespace koraven::options {

// The Thai TrueType set when useThaiTrueType, TIS-620 otherwise; under a Far-East font nothing
// is touched. Run after a font choice that changes the face and after the option changes.
void recodeEditText(platform::TextBox& editArea, bool farEastFont, bool useThaiTrueType,
                    charset::ConversionProgress& progress);

}  // namespace koraven::options
