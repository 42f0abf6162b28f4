// The whole-text conversions under hourglass and caption.
#include "charset/conversion_progress.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace koraven::charset {
namespace {

// Runs conversions against a progress object that records its calls in order, so one list
// comparison checks the caption, the begin and the end together. runConversion changes the text in
// place and reports to the progress it is given. ProgressScope is tested directly for the case
// where the work is interrupted.
class RecordingProgress : public ConversionProgress {
 public:
  void begin(std::string_view caption) override { events.push_back("begin " + std::string(caption)); }
  void end() override { events.push_back("end"); }
  std::vector<std::string> events;
};

TEST(RunConversion, CaptionsAndOrder) {
  struct Case {
    WholeTextConversion conversion;
    std::string in, out, caption;
  };
  // The first input is split before "b" because the hex escape would otherwise take that letter as
  // another digit.
  const Case cases[] = {
      {WholeTextConversion::DocText, "a\x8D\x0A" "b", "ab", "テキストに変換中..."},
      {WholeTextConversion::ToTis, "\xBB\x81\x9B", "\xBB\xD4\xE8", "タイ語標準文字セット(TIS)に変換中..."},
      {WholeTextConversion::ToThaiTrueType, "\xBB\xD4\xE8", "\xBB\x81\x9B", "タイ語 TrueType 文字セットに変換中..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    RecordingProgress progress;
    std::string text = c.in;
    runConversion(c.conversion, text, progress);
    EXPECT_EQ(text, c.out);
    EXPECT_EQ(progress.events, (std::vector<std::string>{"begin " + c.caption, "end"}));
  }
}

TEST(RunConversion, EndsAlsoWhenTheWorkThrows) {
  RecordingProgress progress;
  // Unwinding destroys scope before the exception is caught, so "end" is already recorded for the
  // check below.
  EXPECT_THROW(
      {
        const ProgressScope scope(progress, "x");
        throw std::runtime_error("interrupted");
      },
      std::runtime_error);
  EXPECT_EQ(progress.events, (std::vector<std::string>{"begin x", "end"}));
}

}  // namespace
}  // namespace koraven::charset
