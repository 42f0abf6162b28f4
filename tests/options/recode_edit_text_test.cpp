// The edit text recoded into the set it is to be held in, under hourglass and caption.
#include "options/recode_edit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace koraven::options {
namespace {

using charset::ConversionProgress;

// Runs recodeEditText() on a small text box and a progress object that records its calls. With a
// Thai font the text is read whole, converted to the wanted set and put back in one setText(),
// between a begin with that set's caption and an end. With a Far-East font neither the box nor the
// progress may be touched.
class RecordingProgress : public ConversionProgress {
 public:
  void begin(std::string_view caption) override { events.push_back("begin " + std::string(caption)); }
  void end() override { events.push_back("end"); }
  std::vector<std::string> events;
};

// Just enough of a byte text box for whole-text work.
class TinyTextBox : public platform::TextBox {
 public:
  // Fills text_ directly, so setTextCalls starts at 0 and counts only what the recoding does.
  explicit TinyTextBox(std::string text) : text_(std::move(text)) {}
  std::string text() const override { return text_; }
  void setText(std::string_view bytes) override {
    text_ = bytes;
    // Setting the text sends the caret to the start, which is how a needless setText() betrays
    // itself in the Far-East test.
    caret_ = 0;
    ++setTextCalls;
  }
  int textLength() const override { return static_cast<int>(text_.size()); }
  unsigned char byteAt(int pos) const override { return static_cast<unsigned char>(text_[pos]); }
  int selStart() const override { return caret_; }
  int selLength() const override { return 0; }
  void setSelStart(int pos) override { caret_ = pos; }
  void setSelLength(int) override {}
  std::string selText() const override { return {}; }
  void setSelText(std::string_view) override {}
  // From here on mostly fixed answers that satisfy the interface; the tests do not rely on them.
  bool replaceEach(std::span<const platform::TextChange>, int) override { return true; }
  void sendKeyMessage(int, bool, bool) override {}
  void setFileLengthRule(const platform::FileLengthRule&) override {}
  std::int64_t fileLength() const override { return static_cast<std::int64_t>(text_.size()); }
  bool fitsInFile(int, int, std::string_view) const override { return true; }
  void setTooLongHandler(std::function<void(bool)>) override {}
  int setTextCalls = 0;

 private:
  std::string text_;
  int caret_ = 0;
};

TEST(RecodeEditText, RecodesToTheSetInUse) {
  // The tone mark 0xE8 occurs twice on purpose: after the vowel 0xD4 it becomes 0x9B, right after
  // the consonant 0xA1 it becomes 0x8B. The conversion has to look at the neighbouring bytes, and
  // both forms must come back as 0xE8. CR and LF pass through unchanged.
  const std::string tis = "\xBB\xD4\xE8\x0D\x0A\xA1\xE8";
  const std::string truetype = "\xBB\x81\x9B\x0D\x0A\xA1\x8B";
  struct Case {
    std::string in;
    bool useThaiTrueType;
    std::string out, caption;
  };
  // The last case is already in the wanted set: its bytes stay the same, yet it still gets the
  // caption and one setText().
  const Case cases[] = {
      {tis, true, truetype, "タイ語 TrueType 文字セットに変換中..."},
      {truetype, false, tis, "タイ語標準文字セット(TIS)に変換中..."},
      {truetype, true, truetype, "タイ語 TrueType 文字セットに変換中..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useThaiTrueType);
    TinyTextBox box(c.in);
    RecordingProgress progress;
    recodeEditText(box, false, c.useThaiTrueType, progress);
    EXPECT_EQ(box.text(), c.out);
    EXPECT_EQ(box.setTextCalls, 1);
    EXPECT_EQ(progress.events, (std::vector<std::string>{"begin " + c.caption, "end"}));
  }
}

TEST(RecodeEditText, FarEastFontLeavesTextUntouched) {
  for (const bool useThaiTrueType : {true, false}) {
    SCOPED_TRACE(useThaiTrueType);
    const std::string bytes = "\x82\xA0\xBB\xD4\xE8\x81\x9B";  // Shift-JIS and Thai alike
    TinyTextBox box(bytes);
    // A place other than 0, so that a caret reset would be noticed even if the same bytes were put
    // back.
    box.setSelStart(3);
    RecordingProgress progress;
    recodeEditText(box, true, useThaiTrueType, progress);
    EXPECT_EQ(box.text(), bytes);
    EXPECT_EQ(box.setTextCalls, 0);
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_TRUE(progress.events.empty());
  }
}

}  // namespace
}  // namespace koraven::options
