// The whole-text conversions as the editor runs them: hourglass and caption text meanwhile.
#include "charset/conversion_progress.h"

#include "charset/doc_text.h"
#include "charset/thai_truetype.h"

namespace koraven::charset {

// The returned views point at string literals, so they stay valid after the call.
std::string_view conversionCaption(WholeTextConversion conversion) {
  switch (conversion) {
    case WholeTextConversion::DocText: return "テキストに変換中...";
    case WholeTextConversion::ToTis: return "タイ語標準文字セット(TIS)に変換中...";
    case WholeTextConversion::ToThaiTrueType: return "タイ語 TrueType 文字セットに変換中...";
  }
  // Reached only by a value outside the enumerators, which gets an empty caption.
  return {};
}

// Works in place: DocText can shorten text, the other two keep its length.
void convertWholeText(WholeTextConversion conversion, std::string& text) {
  switch (conversion) {
    case WholeTextConversion::DocText: convertDocText(text); break;
    case WholeTextConversion::ToTis: convertToTis(text); break;
    case WholeTextConversion::ToThaiTrueType: convertToThaiTrueType(text); break;
  }
}

void runConversion(WholeTextConversion conversion, std::string& text,
                   ConversionProgress& progress) {
  // The scope needs its name: an unnamed temporary would call end() before the conversion starts.
  const ProgressScope scope(progress, conversionCaption(conversion));
  convertWholeText(conversion, text);
}

}  // namespace koraven::charset
