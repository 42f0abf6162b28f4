// Rewriting the whole edit text in the character set it is to be held in.
#include "options/recode_edit_text.h"

#include <string>

namespace koraven::options {

// Reading and refilling a large edit box costs more than the conversion, so the hourglass
// covers both.
void recodeEditText(platform::TextBox& editArea, bool farEastFont, bool useThaiTrueType,
                    charset::ConversionProgress& progress) {
  if (farEastFont) return;
  const auto conversion = useThaiTrueType ? charset::WholeTextConversion::ToThaiTrueType
                                          : charset::WholeTextConversion::ToTis;
  const charset::ProgressScope scope(progress, charset::conversionCaption(conversion));
  std::string text = editArea.text();
  charset::convertWholeText(conversion, text);
  editArea.setText(text);
}

}  // namespace koraven::options
