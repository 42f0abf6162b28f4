// The whole-text conversions as the editor runs them: hourglass and caption text meanwhile.
#include "charset/conversion_progress.h"

#include "charset/doc_text.h"
#include "charset/thai_truetype.h"

namespace koraven::charset {
namespace {

class ProgressScope {
 public:
  ProgressScope(ConversionProgress& progress, std::string_view caption) : progress_(progress) {
    progress_.begin(caption);
  }
  ~ProgressScope() { progress_.end(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  ConversionProgress& progress_;
};

}  // namespace

std::string_view conversionCaption(WholeTextConversion conversion) {
  switch (conversion) {
    case WholeTextConversion::DocText: return "テキストに変換中...";
    case WholeTextConversion::ToTis: return "タイ語標準文字セット(TIS)に変換中...";
    case WholeTextConversion::ToThaiTrueType: return "タイ語 TrueType 文字セットに変換中...";
  }
  return {};
}

namespace {

void convert(WholeTextConversion conversion, std::string& text) {
  switch (conversion) {
    case WholeTextConversion::DocText: convertDocText(text); break;
    case WholeTextConversion::ToTis: convertToTis(text); break;
    case WholeTextConversion::ToThaiTrueType: convertToThaiTrueType(text); break;
  }
}

}  // namespace

void runConversion(WholeTextConversion conversion, std::string& text,
                   ConversionProgress& progress) {
  const ProgressScope scope(progress, conversionCaption(conversion));
  convert(conversion, text);
}

// Reading and refilling a large edit box costs more than the conversion, so the hourglass
// covers both.
void recodeEditText(platform::TextBox& editArea, bool farEastFont, bool useThaiTrueType,
                    ConversionProgress& progress) {
  if (farEastFont) return;
  const auto conversion =
      useThaiTrueType ? WholeTextConversion::ToThaiTrueType : WholeTextConversion::ToTis;
  const ProgressScope scope(progress, conversionCaption(conversion));
  std::string text = editArea.text();
  convert(conversion, text);
  editArea.setText(text);
}

}  // namespace koraven::charset
