// The Thai input engine: the key events of every Thai-capable text box pass through it.
#pragma once

#include <functional>

#include "platform/system_services.h"
#include "platform/text_box.h"
#include "settings/settings.h"
#include "typing/thai_key_table.h"

namespace koraven::typing {

// What the engine reads and whom it tells; everything is owned elsewhere and outlives it.
struct InputEngineContext {
  const settings::Settings& settings;  // toggle key and mask, keyboard type, TrueType, redraw
  const ThaiKeyTable& keyTable;
  // The program's Far-East font flag, read at every key: no Thai processing while it is set.
  const bool& farEastFont;
  platform::SystemServices& system;    // the beep for a refused character
  // The window shows the new mode (language sign, menu check, on-screen keyboard half).
  std::function<void(bool thaiOn)> onThaiModeChanged;
  // The on-screen keyboard shows the shift state of every key event; may be empty.
  std::function<void(int shiftMask)> showKeyboardShiftState;
};

// One engine serves every box: only the focused box receives keys, so its state is shared.
// The per-key work reads single bytes around the caret and never the whole text.
class InputEngine : public platform::TextBoxKeyHandler {
 public:
  explicit InputEngine(InputEngineContext context);

  bool thaiMode() const { return thaiMode_; }
  // Switches Thai input on or off and tells the window.
  void toggleThaiMode();

  // The box's key-down: the toggle key, cell handling of Left, Delete and Backspace.
  void keyDown(platform::TextBox& box, int& virtualKey, int& shiftMask) override;
  // The box's key-press: translation, sequence check, positional forms. The code left is
  // what the box inserts; 0 means nothing.
  void keyPress(platform::TextBox& box, int& charCode) override;
  // The box's key-up: moves caret and selection over marks, repairs positional forms.
  void keyUp(platform::TextBox& box, int virtualKey, int shiftMask) override;
  // A mouse press never leaves the caret inside a cell.
  void mousePressed(platform::TextBox& box) override { snapSelection(box); }

  // Moves both ends of the selection, or the caret, forward past combining marks.
  void snapSelection(platform::TextBox& box) const;
  // Moves p over the combining marks after it (forward), or back to just before the base
  // character of the cell holding the character after p (backward).
  static void skipMarks(const platform::TextBox& box, int& p, bool forward);
  // Lets the box move its caret, or extend its selection while Shift is held, from position
  // over the marks after (forward) or before it, with synthetic arrow-key messages.
  void extendOverMarks(platform::TextBox& box, int position, bool forward);

  // For the single-line boxes, after keyPress: a remaining code 32-255 replaces the box's
  // selection and becomes 0, so the box inserts nothing more. True when it did.
  static bool insertTranslatedKey(platform::TextBox& box, int& charCode);

 private:
  bool processesThai() const { return !farEastFont_; }
  void repairAfterDeletion(platform::TextBox& box) const;
  void redrawCell(platform::TextBox& box) const;

  const settings::Settings& settings_;
  const ThaiKeyTable& keyTable_;
  const bool& farEastFont_;
  platform::SystemServices& system_;
  std::function<void(bool)> onThaiModeChanged_;
  std::function<void(int)> showKeyboardShiftState_;

  bool thaiMode_ = false;
  bool suppressKeyPress_ = false;  // the toggle key is down: its key-press is ignored
  bool engineBusy_ = false;        // our own arrow-key messages are being delivered
  bool shiftDown_ = false;         // Shift was in the mask of the last key-down
  int selLengthAtKeyDown_ = 0;
  bool pendingRedraw_ = false;     // the last key made or removed a mark (or ำ)
};

}  // namespace koraven::typing
