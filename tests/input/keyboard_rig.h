// The on-screen keyboard's controller over fakes: a recording editor window and keyboard window.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/input_commands.h"
#include "input/keyboard_window.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/fake_text_box.h"
#include "program/commands.h"
#include "program/feature_context.h"
#include "support/feature_rig.h"
#include "typing/input_engine.h"

namespace koraven::input::testing {

// The editor window's checks, button pictures, place and focus requests.
class KeyboardEditorWindow : public koraven::testing::QuietEditorWindow {
 public:
  std::string caption() const override { return {}; }
  // A command whose check was never set counts as unchecked; contains() goes first because at()
  // throws on a missing key.
  bool isChecked(program::Command c) const { return checks.contains(c) && checks.at(c); }
  void setChecked(program::Command c, bool on) override { checks[c] = on; }
  void showButtonElement(program::ToolButton button, int element) override {
    elements[static_cast<std::size_t>(button)] = element;
  }
  settings::WindowGeometry geometry() const override { return place; }
  void setGeometry(const settings::WindowGeometry& p) override { place = p; }
  void focusEditArea() override { ++editFocus; }

  int element(program::ToolButton button) const { return elements[static_cast<std::size_t>(button)]; }

  std::map<program::Command, bool> checks;
  std::array<int, program::ToolButtonCount> elements{};
  // Ends at 10500 on the right and 7500 at the bottom, the edges from which the tests work out the
  // keyboard's expected place.
  settings::WindowGeometry place{1500, 1500, 9000, 6000};
  int editFocus = 0;
};

// The keyboard window: its picture, place and visibility, and what was asked of it.
class FakeKeyboardWindow : public KeyboardWindow {
 public:
  // Failed loads are recorded too, so the list tells how often the controller tried, not how often
  // it succeeded.
  bool loadPicture(const std::string& path, int keyboardType) override {
    loads.push_back(path);
    loadedTypes.push_back(keyboardType);
    return pictureExists;
  }
  void movePicture(int l, int t) override {
    left = l;
    top = t;
  }
  int pictureLeft() const override { return left; }
  int pictureTop() const override { return top; }
  double widthTwips() const override { return width; }
  double heightTwips() const override { return height; }
  settings::WindowGeometry geometry() const override { return {x, y, width, height}; }
  // Counts the moves the controller asks for. A test plays the user dragging the window by writing
  // x directly, which leaves the count alone.
  void moveTo(double l, double t) override {
    x = l;
    y = t;
    ++moves;
  }
  bool isVisible() const override { return visible; }
  void showModeless(bool activate) override {
    visible = true;
    shows.push_back(activate);
  }
  void hide() override { visible = false; }
  void raiseWithoutActivating() override { ++raises; }
  void activateOwner() override { ++ownerActivations; }
  void setWindowEnabled(bool e) override { enabled = e; }

  bool pictureExists = true;
  std::vector<std::string> loads;
  std::vector<int> loadedTypes;  // the keyboard type of each load
  int left = 0, top = 0;
  // 354 x 122 pixels at 15 twips each: 5310 x 1830.
  double width = (346 + 8) * 15, height = (101 + 21) * 15;
  double x = 0, y = 0;
  int moves = 0;
  bool visible = false;
  std::vector<bool> shows;
  int raises = 0, ownerActivations = 0;
  bool enabled = true;
};

// The lambdas set up in the constructor capture this, so a rig has to stay where it was
// constructed.
struct KeyboardRig : koraven::testing::FeatureRig<KeyboardEditorWindow> {
  KeyboardRig() {
    input = std::make_unique<InputCommands>(
        context, OnScreenKeyboardSetup{
                     .makeWindow = [this](KeyboardWindowEvents& e) -> std::unique_ptr<KeyboardWindow> {
                       ++windowsBuilt;
                       events = &e;
                       auto w = std::make_unique<FakeKeyboardWindow>();
                       // Copied once, as the window is built. Changing picturesExist later does
                       // not reach a window that already stands; its own pictureExists has to be
                       // changed as well.
                       w->pictureExists = picturesExist;
                       // The caller receives the ownership; built is a borrowed pointer, good only
                       // while the controller keeps the window.
                       built = w.get();
                       return w;
                     },
                     .keyTable = &table,
                     .programDir = "/opt/koraven",
                     .findWindowPlace = [this] { return findWindow; },
                 });
    // These two hooks carry mode and Shift changes to the keyboard, so that a key typed in the
    // editor or a mode toggle moves the picture.
    showThaiMode = [this](bool on) { input->showThaiMode(on); };
    showShiftState = [this](int mask) { input->showKeyboardShiftState(mask); };
    edit.setKeyHandler(&engine);
    startAsTheEditorDoes();
  }
  OnScreenKeyboard& keyboard() { return input->keyboard(); }
  // Needs a window to have been built, since built is null until then; clickClient() has the same
  // precondition.
  FakeKeyboardWindow& win() { return *built; }
  // A click at (x, y) of the client area, through the picture wherever it stands.
  void clickClient(int x, int y, int shiftMask = 0) {
    // Turns client coordinates into picture coordinates: with the picture at left -345, a click at
    // client x 10 is at 355 in the picture.
    events->pictureClicked(x - built->left, y - built->top, shiftMask);
  }

  // Being a member of the derived rig, it is destroyed before the base rig's members, the context
  // it was given among them.
  std::unique_ptr<InputCommands> input;
  std::optional<settings::WindowGeometry> findWindow;
  bool picturesExist = true;
  int windowsBuilt = 0;
  FakeKeyboardWindow* built = nullptr;
  KeyboardWindowEvents* events = nullptr;
};

}  // namespace koraven::input::testing
