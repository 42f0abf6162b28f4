// The Thai input engine: toggle key, key translation, sequence check, positional forms, cells.
#include "typing/input_engine.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "charset/byte_class.h"
#include "charset/thai_truetype.h"
#include "typing/thai_sequence.h"

namespace koraven::typing {
namespace {

namespace vk = platform::vk;
using charset::charClass;
using charset::isHighToneMark;

// The cell rules read the bytes as Thai: they run only while processesThai().
bool isCombining(unsigned char code) { return charset::isCombining(code, charset::FontMode::Thai); }

constexpr unsigned char kSpace = 0x20;
constexpr unsigned char kSaraAm = 0xD3;

// The byte at pos, or 0 past either end: 0 is a control character, so never a mark.
unsigned char byteOrNul(const platform::TextBox& box, int pos) {
  return pos >= 0 && pos < box.textLength() ? box.byteAt(pos) : 0;
}

void replaceByte(platform::TextBox& box, int pos, unsigned char c) {
  box.setSelStart(pos);
  box.setSelLength(1);
  box.setSelText(std::string(1, static_cast<char>(c)));
}

// Keeps the busy flag set while our own messages are delivered, also if a handler throws.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

InputEngine::InputEngine(InputEngineContext context)
    : settings_(context.settings),
      keyTable_(context.keyTable),
      farEastFont_(context.farEastFont),
      system_(context.system),
      onThaiModeChanged_(std::move(context.onThaiModeChanged)),
      showKeyboardShiftState_(std::move(context.showKeyboardShiftState)) {}

void InputEngine::toggleThaiMode() {
  thaiMode_ = !thaiMode_;
  if (onThaiModeChanged_) onThaiModeChanged_(thaiMode_);
}

void InputEngine::keyDown(platform::TextBox& box, int& virtualKey, int& shiftMask) {
  if (engineBusy_) return;
  // The whole mask must match, so Shift+F10 is not F10.
  if (virtualKey != 0 && virtualKey == settings_.toggleKeyCode &&
      shiftMask == settings_.toggleShiftMask) {
    toggleThaiMode();
    virtualKey = 0;
    shiftMask = 0;
    suppressKeyPress_ = true;
    return;
  }
  suppressKeyPress_ = false;
  shiftDown_ = (shiftMask & platform::shiftmask::Shift) != 0;
  if (showKeyboardShiftState_) showKeyboardShiftState_(shiftMask);

  // Under a Far-East font the bytes are Shift-JIS: cell rules would split its
  // double-byte characters, so they stay off like the rest of the Thai processing.
  if (processesThai()) {
    const int caret = box.selStart();
    switch (virtualKey) {
      case vk::Left:
        if (!shiftDown_ && caret > 0) {
          // Puts the caret right after the cell's base; the box's own Left then lands
          // before the base.
          int p = caret - 1;
          skipMarks(box, p, false);
          box.setSelStart(p + 1);
        }
        break;
      case vk::Delete:
        if (box.selLength() > 0) {
          snapSelection(box);
        } else {
          int p = caret + 1;
          skipMarks(box, p, true);
          if (p != caret + 1) box.setSelLength(p - caret);  // the box's Delete takes the cell
        }
        break;
      case vk::Back:
        if (caret > 0) {
          const unsigned char before = byteOrNul(box, caret - 1);
          pendingRedraw_ = isCombining(before) || before == kSaraAm;
        }
        break;
      default:
        break;
    }
  }
  selLengthAtKeyDown_ = box.selLength();
}

void InputEngine::keyPress(platform::TextBox& box, int& charCode) {
  if (suppressKeyPress_) {
    charCode = 0;
    return;
  }
  if (farEastFont_ || charCode < 0x20 || charCode > 0xFF) return;

  unsigned char typed;
  if (charCode <= 0x7F) {
    if (!thaiMode_) return;
    typed = thaiCharacterOfKey(keyTable_, settings_.keyboardType, charCode, shiftDown_);
  } else if (charCode >= 0xA1 && charCode <= 0xFB) {
    // A Thai character that arrives already as a TIS-620 byte (a Thai keyboard layout or an
    // input method) needs no table. In Thai mode it still gets the sequence check and, below,
    // its positional form, so the text stays in one character set whatever way it was typed;
    // Latin mode is the user asking for the codes as they come.
    if (!thaiMode_) return;
    typed = static_cast<unsigned char>(charCode);
  } else {
    return;
  }

  pendingRedraw_ = isCombining(typed) || typed == kSaraAm;
  if (box.selLength() > 0) snapSelection(box);

  const int caret = box.selStart();
  unsigned char previous = caret > 0 ? box.byteAt(caret - 1) : kSpace;
  if (isInvalidSequence(typed, previous)) {
    system_.beep();
    charCode = 0;
    return;
  }

  if (settings_.useThaiTrueType) {
    unsigned char beforePrevious = caret > 1 ? box.byteAt(caret - 2) : kSpace;
    const int r = charset::toThaiTrueTypeChar(typed, previous, beforePrevious);
    if (r == -1) {
      // Corrects the neighbour, then puts back the selection the typed character replaces:
      // leaving it unselected would keep the text the user typed over.
      const int selected = box.selLength();
      replaceByte(box, caret - 1, previous);
      if (selected > 0) box.setSelLength(selected);
    }
  }
  charCode = typed;
}

void InputEngine::keyUp(platform::TextBox& box, int virtualKey, int shiftMask) {
  if (engineBusy_) return;
  if (suppressKeyPress_) {
    // The toggle key's own key-up ends the suppression: a character that comes with no
    // key-down of its own (an input method's commit) must not be swallowed after it.
    if (virtualKey == settings_.toggleKeyCode) suppressKeyPress_ = false;
    return;
  }
  if (showKeyboardShiftState_) showKeyboardShiftState_(shiftMask);
  if (!processesThai()) {
    pendingRedraw_ = false;
    return;
  }

  switch (virtualKey) {
    case vk::Right:
      if (box.selLength() > selLengthAtKeyDown_) {  // Shift+Right grew the selection
        extendOverMarks(box, box.selStart() + box.selLength(), true);
      } else {
        extendOverMarks(box, box.selStart(), true);
      }
      break;
    case vk::Left:
      if (shiftDown_) {
        if (box.selLength() < selLengthAtKeyDown_) {
          extendOverMarks(box, box.selStart() + box.selLength(), false);
        } else {
          extendOverMarks(box, box.selStart(), false);
        }
      }
      break;
    case vk::Up:
    case vk::Down:
    case vk::Prior:
    case vk::Next:
    case vk::Home:
    case vk::End:
      if (!shiftDown_) {
        int p = box.selStart();
        skipMarks(box, p, true);
        if (p != box.selStart()) box.setSelStart(p);
      }
      break;
    case vk::Back:
    case vk::Delete:
      if (settings_.useThaiTrueType) repairAfterDeletion(box);
      break;
    default:
      break;
  }

  if (pendingRedraw_) {
    if (settings_.redrawAlways) redrawCell(box);
    pendingRedraw_ = false;
  }
}

void InputEngine::repairAfterDeletion(platform::TextBox& box) const {
  const int caret = box.selStart();
  if (caret <= 0 || caret > box.textLength()) return;
  const unsigned char c = box.byteAt(caret - 1);
  const unsigned char next = byteOrNul(box, caret);
  // Each short or raised form is needed only while its follower is there; a form whose
  // follower is still there (the deletion was elsewhere in the cell) is left alone.
  if (c == 0x80 || c == 0x90) {
    if (charClass(next) != charset::LowerVowel) replaceByte(box, caret - 1, c == 0x80 ? 0xB0 : 0xAD);
  } else if (isHighToneMark(c)) {
    if (caret > 1 && !isCombining(box.byteAt(caret - 2)) && next != kSaraAm) {
      replaceByte(box, caret - 1, static_cast<unsigned char>(c <= 0x9F ? c - 0x15 : c - 0x5D));
    }
  }
}

void InputEngine::redrawCell(platform::TextBox& box) const {
  // Replacing the cell with itself makes a box that left stacked marks unpainted draw it.
  const int p0 = box.selStart();
  if (p0 <= 0) return;
  int p = p0 - 1;
  skipMarks(box, p, false);
  box.setSelStart(p);
  box.setSelLength(p0 - p);
  const std::string cell = box.selText();
  box.setSelText("");
  box.setSelText(cell);
  box.setSelStart(p0);
}

void InputEngine::snapSelection(platform::TextBox& box) const {
  if (!processesThai()) return;
  const int start = box.selStart();
  const int end = start + box.selLength();
  int s = start, e = end;
  skipMarks(box, s, true);
  if (start == end) {
    e = s;
  } else {
    skipMarks(box, e, true);
  }
  if (s == start && e == end) return;  // re-setting would only turn the selection around
  box.setSelStart(s);
  if (e > s) box.setSelLength(e - s);
}

void InputEngine::skipMarks(const platform::TextBox& box, int& p, bool forward) {
  const int n = box.textLength();
  if (forward) {
    while (p >= 0 && p < n && isCombining(box.byteAt(p))) ++p;
  } else {
    while (p > 0 && p < n && isCombining(box.byteAt(p))) --p;
  }
}

void InputEngine::extendOverMarks(platform::TextBox& box, int position, bool forward) {
  int p = position;
  skipMarks(box, p, forward);
  if (p == position) return;
  const int key = forward ? vk::Right : vk::Left;
  BusyScope busy(engineBusy_);
  // Shifted as the arrow's key-down was: Shift is often let go of before the arrow.
  for (int i = std::abs(p - position); i > 0; --i) box.sendKeyMessage(key, true, shiftDown_);
  box.sendKeyMessage(key, false, shiftDown_);
}

bool InputEngine::insertTranslatedKey(platform::TextBox& box, int& charCode) {
  if (charCode <= 0x1F || charCode > 0xFF) return false;
  box.setSelText(std::string(1, static_cast<char>(charCode)));
  charCode = 0;
  return true;
}

}  // namespace koraven::typing
