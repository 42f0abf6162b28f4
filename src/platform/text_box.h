// The byte text box as the core code sees it: text, caret and selection counted in bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_length_rule.h"

namespace koraven::platform {

// Windows virtual-key codes used by the core code.
namespace vk {
inline constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11,
                     Menu = 0x12, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22,
                     End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
                     Insert = 0x2D, Delete = 0x2E, F1 = 0x70, F10 = 0x79, F12 = 0x7B, Oem3 = 0xC0;
}
// Shift-mask bits of key events.
namespace shiftmask {
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

// One part of a change made of many: length bytes from start (a position in the text before any
// part is made) replaced with bytes.
struct TextChange {
  int start = 0;
  int length = 0;
  std::string_view bytes;
};

// A text box holding a byte string (one byte per character, CR LF line ends).
// Positions are 0-based byte offsets; 0 is before the first byte.
class TextBox {
 public:
  TextBox() = default;
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;
  virtual ~TextBox() = default;

  // The whole text. Costs time in proportion to its length; per-key code uses byteAt().
  virtual std::string text() const = 0;
  // Replaces the whole text; caret to 0, no selection. Raises the change notification.
  virtual void setText(std::string_view bytes) = 0;
  virtual int textLength() const = 0;
  // The byte at pos (0 <= pos < textLength()).
  virtual unsigned char byteAt(int pos) const = 0;

  // Selection start (the lower end) and length. With no selection the start is the caret.
  virtual int selStart() const = 0;
  virtual int selLength() const = 0;
  // Moves the caret to pos (clamped to the text) and removes the selection.
  virtual void setSelStart(int pos) = 0;
  // Selects length bytes from the selection start (clamped); the caret ends at the far end.
  virtual void setSelLength(int length) = 0;
  virtual std::string selText() const = 0;
  // Replaces the selection (or inserts at the caret); the caret ends after the new text.
  virtual void setSelText(std::string_view bytes) = 0;
  // Makes all the changes (in ascending order, none overlapping another) as one change of the
  // text: one undo takes all of them back, and the change notification comes once. Costs time
  // for the changed parts, not for the text between them. The caret ends at caretAfter, a
  // position in the changed text, with nothing selected. Refused whole, changing nothing and
  // returning false, when the file length rule does not allow them together (see changeFits).
  virtual bool replaceEach(std::span<const TextChange> changes, int caretAfter) = 0;

  // How long the text's file is and may grow (every byte one, no limit until it is set). The
  // box keeps the count as the text changes, so asking costs no time for the text's length.
  virtual void setFileLengthRule(const FileLengthRule& rule) = 0;
  // The length of the text's file by the rule, its fixed part included.
  virtual std::int64_t fileLength() const = 0;
  // Whether replacing the length bytes from start with bytes is a change the rule allows (see
  // changeFits). Costs time in proportion to length and bytes only. setSelText does not ask:
  // a feature that changes the text asks first.
  virtual bool fitsInFile(int start, int length, std::string_view bytes) const = 0;
  // Told when the box itself refused what the user did because the file would grow past the
  // limit: a typed character (typed), or a paste or a drop, refused whole.
  virtual void setTooLongHandler(std::function<void(bool typed)> handler) = 0;

  // Delivers a key-down (down = true) or key-up message to the box synchronously, as if
  // the key were typed with Shift held or not as given (the key it follows may be over, its
  // Shift let go of already) and the other modifier keys as they are held at this moment.
  virtual void sendKeyMessage(int virtualKey, bool down, bool shift) = 0;
};

// Receives a text box's key events before the box acts on them, in the order key-down,
// key-press (the character code), key-up. A handler may change the codes; a key code or
// character code of 0 means the box does nothing for that event.
class TextBoxKeyHandler {
 public:
  virtual ~TextBoxKeyHandler() = default;
  virtual void keyDown(TextBox& box, int& virtualKey, int& shiftMask) = 0;
  virtual void keyPress(TextBox& box, int& charCode) = 0;
  virtual void keyUp(TextBox& box, int virtualKey, int shiftMask) = 0;
  // A mouse button went down in the box (after the box placed its caret).
  virtual void mousePressed(TextBox& box) { (void)box; }
};

}  // namespace koraven::platform
