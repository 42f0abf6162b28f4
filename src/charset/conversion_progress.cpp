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

void runConversion(WholeTextConversion conversion, std::string& text,
                   ConversionProgress& progress) {
  const ProgressScope scope(progress, conversionCaption(conversion));
  switch (conversion) {
    case WholeTextConversion::DocText: convertDocText(text); break;
    case WholeTextConversion::ToTis: convertToTis(text); break;
    case WholeTextConversion::ToThaiTrueType: convertToThaiTrueType(text); break;
  }
}

void recodeEditText(platform::TextBox& editArea, bool farEastFont, bool useThaiTrueType,
                    ConversionProgress& progress) {
  if (farEastFont) return;
  std::string text = editArea.text();
  runConversion(useThaiTrueType ? WholeTextConversion::ToThaiTrueType : WholeTextConversion::ToTis,
                text, progress);
  editArea.setText(text);
}

}  // namespace koraven::charset
