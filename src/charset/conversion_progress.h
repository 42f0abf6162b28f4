// The whole-text conversions as the editor runs them: hourglass and caption text meanwhile.
#pragma once

#include <string>
#include <string_view>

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

// Progress shown for as long as the scope lives, so end() comes also when the work throws and
// the window never keeps the hourglass.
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

// The caption shown while the conversion runs.
std::string_view conversionCaption(WholeTextConversion conversion);

// The conversion alone, without progress.
void convertWholeText(WholeTextConversion conversion, std::string& text);

// Runs the conversion on text between progress.begin() and progress.end().
void runConversion(WholeTextConversion conversion, std::string& text, ConversionProgress& progress);

}  // namespace koraven::charset
