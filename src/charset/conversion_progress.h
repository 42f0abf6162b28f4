// The whole-text conversions as the editor runs them: hourglass and caption text meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_box.h"

namespace koraven::charset {

enum class WholeTextConversion { DocText, ToTis, ToThaiTrueType };

// The editor window's side of a long conversion.
class ConversionProgress {
 public:
  virtual ~ConversionProgress() = default;
  // Shows the hourglass over the whole screen and puts caption into the window title.
  virtual void begin(std::string_view caption) = 0;
  // Restores the previous title and the normal pointer.
  virtual void end() = 0;
};

// The caption shown while the conversion runs.
std::string_view conversionCaption(WholeTextConversion conversion);

// Runs the conversion on text between progress.begin() and progress.end() (end() also when
// the conversion throws, so the window never keeps the hourglass).
void runConversion(WholeTextConversion conversion, std::string& text, ConversionProgress& progress);

// Rewrites the whole edit text in the set it is to be held in: the Thai TrueType set when
// useThaiTrueType, TIS-620 otherwise. Under a Far-East font nothing is touched.
void recodeEditText(platform::TextBox& editArea, bool farEastFont, bool useThaiTrueType,
                    ConversionProgress& progress);

}  // namespace koraven::charset
