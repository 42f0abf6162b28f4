// An in-memory byte text box that acts on keys like the real one, for fast engine tests.
#include "platform/fake/fake_text_box.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace koraven::platform::fake {
namespace {

constexpr std::string_view kShiftedSymbols = "~!@#$%^&*()_+{}|:\"<>?";
constexpr int kOemKey = 0xBA;  // any punctuation key; the engine only compares it

}  // namespace

// Puts the caret at the start with nothing selected. The file length rule is not consulted here.
void FakeTextBox::setText(std::string_view bytes) {
  text_.assign(bytes);
  anchor_ = caret_ = 0;
}

unsigned char FakeTextBox::byteAt(int pos) const {
  if (pos < 0 || pos >= textLength()) throw std::out_of_range("FakeTextBox::byteAt");
  return static_cast<unsigned char>(text_[static_cast<std::size_t>(pos)]);
}

int FakeTextBox::clamp(int pos) const { return std::clamp(pos, 0, textLength()); }

void FakeTextBox::setSelStart(int pos) { anchor_ = caret_ = clamp(pos); }

// The start of the selection stays and becomes the anchor, and the caret takes the far end. In a
// 10-byte text with the start at 8, a length of 5 is cut to 2; a negative length selects nothing.
void FakeTextBox::setSelLength(int length) {
  const int start = selStart();
  anchor_ = start;
  caret_ = clamp(start + std::max(length, 0));
}

std::string FakeTextBox::selText() const {
  return text_.substr(static_cast<std::size_t>(selStart()), static_cast<std::size_t>(selLength()));
}

// Does not check the file length rule itself; typeKey asks fitsInFile before it calls this.
// Deletions come through here as well, so they also count in replacements.
void FakeTextBox::setSelText(std::string_view bytes) {
  ++replacements;
  const int start = selStart();
  text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(selLength()), bytes);
  anchor_ = caret_ = start + static_cast<int>(bytes.size());
}

std::string FakeTextBox::changed(std::span<const TextChange> changes) const {
  std::string after = text_;
  // Working from the last change to the first keeps the earlier offsets valid, so every start
  // refers to the text before any change. This relies on changes being in ascending order without
  // overlap. In "abcdef", removing one byte at 4 and then putting "XY" for the byte at 1 gives
  // "aXYcdf".
  for (auto c = changes.rbegin(); c != changes.rend(); ++c)
    after.replace(static_cast<std::size_t>(clamp(c->start)), static_cast<std::size_t>(std::max(c->length, 0)), c->bytes);
  return after;
}

bool FakeTextBox::replaceEach(std::span<const TextChange> changes, int caretAfter) {
  std::string after = changed(changes);
  // The whole set is judged by its final result before anything is stored, so a refusal leaves
  // text, selection and counter as they were.
  if (!changeFits(rule_, fileLength(), rule_.fixedLength + textLengthByRule(rule_, after))) return false;
  ++replacements;
  text_ = std::move(after);
  // The new text is already in place, so caretAfter is a position in the changed text and is
  // clamped to its length.
  anchor_ = caret_ = clamp(caretAfter);
  return true;
}

std::int64_t FakeTextBox::fileLength() const { return rule_.fixedLength + textLengthByRule(rule_, text_); }

bool FakeTextBox::fitsInFile(int start, int length, std::string_view bytes) const {
  std::string after = text_;
  after.replace(static_cast<std::size_t>(clamp(start)), static_cast<std::size_t>(std::max(length, 0)), bytes);
  return changeFits(rule_, fileLength(), rule_.fixedLength + textLengthByRule(rule_, after));
}

void FakeTextBox::select(int anchor, int caret) {
  anchor_ = clamp(anchor);
  caret_ = clamp(caret);
}

// While Shift is held the anchor stays behind, which is what extends the selection.
void FakeTextBox::moveTo(int pos) {
  caret_ = clamp(pos);
  if (!shiftHeld) anchor_ = caret_;
}

int FakeTextBox::lineStart(int pos) const {
  // The search begins one byte before pos, so a line feed right before pos ends the previous line.
  // In "ab\r\ncd", position 5 finds the line feed at 3 and gives 4.
  const std::size_t lf = pos > 0 ? text_.rfind('\n', static_cast<std::size_t>(pos - 1))
                                 : std::string::npos;
  return lf == std::string::npos ? 0 : static_cast<int>(lf) + 1;
}

// Gives the position of the CR, so End stops in front of the line break; the last line ends at the
// end of the text.
int FakeTextBox::lineEnd(int pos) const {
  const std::size_t cr = text_.find("\r\n", static_cast<std::size_t>(pos));
  return cr == std::string::npos ? textLength() : static_cast<int>(cr);
}

void FakeTextBox::act(int virtualKey) {
  switch (virtualKey) {
    case vk::Left:
      moveTo(caret_ - 1);
      break;
    case vk::Right:
      moveTo(caret_ + 1);
      break;
    case vk::Home:
      moveTo(lineStart(caret_));
      break;
    case vk::End:
      moveTo(lineEnd(caret_));
      break;
    case vk::Prior:
      moveTo(0);
      break;
    case vk::Next:
      moveTo(textLength());
      break;
    case vk::Up:
    case vk::Down: {
      // Same byte column on the line above or below, cut to that line's length.
      const int start = lineStart(caret_);
      const int column = caret_ - start;
      int target;
      if (virtualKey == vk::Up) {
        if (start == 0) break;
        // start - 2 is the CR that closes the line above, and lineStart looks back from there. In
        // "abcd\r\nef" with the caret at 8, start is 6 and the column 2, so Up lands on 2.
        target = lineStart(start - 2);
      } else {
        const int end = lineEnd(caret_);
        if (end == textLength()) break;
        target = end + 2;
      }
      moveTo(std::min(target + column, lineEnd(target)));
      break;
    }
    case vk::Delete:
      if (selLength() == 0) {
        if (caret_ >= textLength()) break;
        // With nothing selected, the anchor is set one byte away to make a one-byte selection,
        // which setSelText then removes. Before a CR LF this takes the CR alone. Back does the
        // same in the other direction.
        anchor_ = caret_ + 1;
      }
      setSelText("");
      break;
    case vk::Back:
      if (selLength() == 0) {
        if (caret_ == 0) break;
        anchor_ = caret_ - 1;
      }
      setSelText("");
      break;
    default:
      break;
  }
}

// Runs the key handler and the box's action only: no key-press follows, so a message never inserts
// a character.
void FakeTextBox::sendKeyMessage(int virtualKey, bool down, bool shift) {
  ++keyMessages;
  int key = virtualKey, mask = shift ? shiftmask::Shift : 0;
  if (down) {
    if (handler_) handler_->keyDown(*this, key, mask);
    // moveTo reads shiftHeld, so the message's own Shift replaces it for this one action. The old
    // value is put back afterwards because a handler may send messages in the middle of a typeKey.
    const bool held = std::exchange(shiftHeld, shift);
    act(key);
    shiftHeld = held;
  } else if (handler_) {
    handler_->keyUp(*this, key, mask);
  }
}

void FakeTextBox::typeKey(int virtualKey, int shiftMask, int charCode) {
  shiftHeld = (shiftMask & shiftmask::Shift) != 0;
  int key = virtualKey, shift = shiftMask;
  if (handler_) handler_->keyDown(*this, key, shift);
  // Acts on key as it stands after the handler has had it, while the key-up below reports the
  // original virtualKey.
  act(key);
  if (charCode != 0) {
    int code = charCode;
    if (handler_) handler_->keyPress(*this, code);
    if (afterKeyPress) afterKeyPress(*this, code);
    std::string typed;
    // Enter inserts two bytes. Other codes up to 0x1F, a code set to 0 and codes above 0xFF insert
    // nothing.
    if (code == '\r') typed = "\r\n";
    else if (code > 0x1F && code <= 0xFF) typed = std::string(1, static_cast<char>(code));
    // The selection counts as replaced in this check, so typing over selected text can fit where
    // plain insertion would not.
    if (!typed.empty() && !fitsInFile(selStart(), selLength(), typed)) {
      if (tooLong_) tooLong_(true);
    } else if (!typed.empty()) {
      setSelText(typed);
    }
  }
  shiftHeld = shiftHeld && !shiftLetGoFirst;
  if (handler_) handler_->keyUp(*this, virtualKey, shiftLetGoFirst ? shiftMask & ~shiftmask::Shift : shiftMask);
  shiftHeld = false;
}

// Works out the keystroke from the character: 'a' is key 'A' without Shift, 'A' the same key with
// Shift, and '!' is kOemKey with Shift. Going through unsigned char keeps bytes above 0x7F
// positive as character codes.
void FakeTextBox::typeChar(char c, int shiftMask) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isupper(u) || kShiftedSymbols.find(c) != std::string_view::npos) {
    shiftMask |= shiftmask::Shift;
  }
  int key = kOemKey;
  if (std::isalpha(u)) key = std::toupper(u);
  else if (std::isdigit(u) || c == ' ') key = u;
  typeKey(key, shiftMask, u);
}

// Caret and anchor are set before the handler is told, so it sees the new selection.
void FakeTextBox::click(int pos, bool extend) {
  caret_ = clamp(pos);
  if (!extend) anchor_ = caret_;
  if (handler_) handler_->mousePressed(*this);
}

}  // namespace koraven::platform::fake
