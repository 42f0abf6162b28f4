// The on-screen keyboard: showing and placing its window, building it for the keyboard type,
// clicks typed as keys into the editor, and the quarter of the picture it shows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "input/keyboard_window.h"
#include "program/feature_context.h"
#include "typing/thai_key_table.h"

namespace koraven::input {

struct OnScreenKeyboardSetup {
  // Builds the window the first time it is referenced; its events go to events. Without one
  // the keyboard is only its state and menu check (tests of other features).
  std::function<std::unique_ptr<KeyboardWindow>(KeyboardWindowEvents& events)> makeWindow;
  // The key table the editor types with; rebuilt with the keyboard.
  typing::ThaiKeyTable* keyTable = nullptr;
  // The program's directory, where the keyboard pictures stand.
  std::string programDir;
  // The find window's outer place in twips, once it has one.
  std::function<std::optional<settings::WindowGeometry>()> findWindowPlace;
};

class OnScreenKeyboard : private KeyboardWindowEvents {
 public:
  OnScreenKeyboard(program::FeatureContext& context, OnScreenKeyboardSetup setup);
  ~OnScreenKeyboard() override;

  // ToggleOnScreenKeyboard: places the window while it is not built for the keyboard type,
  // then shows it (checking OptionKeyboard, KbdButton pressed) or hides it.
  void toggle();
  // Meant to be shown (the program state OptionKeyboard's check mark shows).
  bool shown() const;
  // BuildOnScreenKeyboard: the key rows and the Thai key table for the keyboard type, and its
  // picture (or the missing-picture message).
  void build();
  // After the keyboard type changed: built again at once, shown if it was not.
  void keyboardTypeChanged();

  // ShowKeyboardShiftState: the quarter for the input mode and the Shift bit, while shown.
  void showShiftState(int shiftMask);
  // The Thai (true) or Latin half, whether shown or not.
  void showThaiColumn(bool thai);

  // The outer place in twips: the window's, else the one set, else beside the editor.
  settings::WindowGeometry geometry() const;
  // Builds the window (hidden) if needed and moves it there.
  void setGeometry(const settings::WindowGeometry& place);

  // The editor window's rules for its tool windows.
  void hideWithEditor();
  void showWithEditor();
  void raiseOnTop();
  void setEnabled(bool enabled);

  KeyboardWindow* window() const { return window_.get(); }
  bool ready() const { return context_.state.keyboard.ready; }

 private:
  void pictureClicked(int x, int y, int shiftMask) override;
  void keyDown(int& virtualKey, int& shiftMask) override;
  void keyUp(int shiftMask) override;
  void activated() override;
  void closeClicked() override;

  KeyboardWindow* ensureWindow();
  void place(KeyboardWindow& window);
  void showWindow(bool activate);
  double defaultWidthTwips() const;
  double defaultHeightTwips() const;

  program::FeatureContext& context_;
  OnScreenKeyboardSetup setup_;
  std::unique_ptr<KeyboardWindow> window_;
  int builtType_ = 0;  // the keyboard type the key rows were last built for
};

}  // namespace koraven::input
