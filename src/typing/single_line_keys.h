// The key handler of the single-line Thai boxes: the engine, then the character placed.
#pragma once

#include "typing/input_engine.h"

namespace koraven::typing {

// Find, replace, header and footer boxes hand their key events to the engine and, after
// the key-press, put the remaining character in place of their selection themselves.
class SingleLineKeys : public platform::TextBoxKeyHandler {
 public:
  explicit SingleLineKeys(InputEngine& engine) : engine_(engine) {}

  void keyDown(platform::TextBox& box, int& virtualKey, int& shiftMask) override {
    engine_.keyDown(box, virtualKey, shiftMask);
  }
  void keyPress(platform::TextBox& box, int& charCode) override {
    engine_.keyPress(box, charCode);
    InputEngine::insertTranslatedKey(box, charCode);
  }
  void keyUp(platform::TextBox& box, int virtualKey, int shiftMask) override {
    engine_.keyUp(box, virtualKey, shiftMask);
  }
  // A click stays where the box put it: only the edit area snaps clicks to whole cells, so
  // mousePressed keeps the handler's do-nothing default here.

 private:
  InputEngine& engine_;
};

}  // namespace koraven::typing
