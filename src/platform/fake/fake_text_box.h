// An in-memory byte text box that acts on keys like the real one, for fast engine tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/text_box.h"

namespace koraven::platform::fake {

// Text, anchor and caret in bytes. Keys go through the registered handler first, then the
// box acts as an edit control does: one byte per arrow key, the selection extended while
// Shift is held, Delete and Backspace remove the selection or one byte, Home/End and
// Up/Down work on CR LF lines, Page Up/Down go to the ends of the text. A typed character that
// the file length rule does not allow is refused, and the too-long handler told.
class FakeTextBox : public TextBox {
 public:
  explicit FakeTextBox(std::string_view bytes = {}) : text_(bytes) {}

  void setKeyHandler(TextBoxKeyHandler* handler) { handler_ = handler; }

  std::string text() const override {
    ++wholeTextReads;
    return text_;
  }
  void setText(std::string_view bytes) override;
  int textLength() const override { return static_cast<int>(text_.size()); }
  unsigned char byteAt(int pos) const override;
  int selStart() const override { return anchor_ < caret_ ? anchor_ : caret_; }
  int selLength() const override { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
  void setSelStart(int pos) override;
  void setSelLength(int length) override;
  std::string selText() const override;
  void setSelText(std::string_view bytes) override;
  bool replaceEach(std::span<const TextChange> changes, int caretAfter) override;
  void sendKeyMessage(int virtualKey, bool down, bool shift) override;
  // Counted afresh from the text each time: a fake need not be quick.
  void setFileLengthRule(const FileLengthRule& rule) override { rule_ = rule; }
  std::int64_t fileLength() const override;
  bool fitsInFile(int start, int length, std::string_view bytes) const override;
  void setTooLongHandler(std::function<void(bool typed)> handler) override { tooLong_ = std::move(handler); }

  // One whole keystroke: key-down (and the box's action), the key-press of charCode when it
  // is not 0, key-up; Shift counts as held while shiftMask has it.
  void typeKey(int virtualKey, int shiftMask = 0, int charCode = 0);
  // A printable key: its virtual key is its upper-case letter or digit, as on a keyboard.
  void typeChar(char c, int shiftMask = 0);
  // A mouse press at pos: caret there (extending the selection when extend), then the handler.
  void click(int pos, bool extend = false);
  // The content as the caller's test sees it; does not count as a read by the engine.
  const std::string& bytes() const { return text_; }
  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  // Selects from anchor to caret, the caret being the end that moves.
  void select(int anchor, int caret);

  bool shiftHeld = false;
  // typeKey lets go of Shift before the key's own key-up, as a quick chord often does.
  bool shiftLetGoFirst = false;
  // Runs between the handler's key-press and the insertion, as a single-line box that
  // places the character itself does; may set the code to 0.
  std::function<void(TextBox&, int& charCode)> afterKeyPress;
  mutable int wholeTextReads = 0;
  int replacements = 0;    // setSelText calls and replaceEach calls that changed the text
  int keyMessages = 0;     // sendKeyMessage calls

 private:
  int clamp(int pos) const;
  std::string changed(std::span<const TextChange> changes) const;
  void act(int virtualKey);
  void moveTo(int pos);
  int lineStart(int pos) const;
  int lineEnd(int pos) const;

  std::string text_;
  int anchor_ = 0, caret_ = 0;
  TextBoxKeyHandler* handler_ = nullptr;
  FileLengthRule rule_;
  std::function<void(bool)> tooLong_;
};

}  // namespace koraven::platform::fake
