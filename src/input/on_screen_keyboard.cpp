// The on-screen keyboard: showing and placing its window, building it for the keyboard type,
// clicks typed as keys into the editor, and the quarter of the picture it shows.
#include "input/on_screen_keyboard.h"

#include "input/keyboard_placement.h"
#include "input/on_screen_keys.h"
#include "platform/message_boxes.h"
#include "typing/input_engine.h"

namespace koraven::input {
namespace {

using program::Command;
using program::ToolButton;

constexpr std::string_view PictureSuffix = "KBD.BMP";

std::string missingPictureMessage(const std::string& path) {
  return "キーボードのイメージファイル \"" + path + "\" が見つかりません。";
}

}  // namespace

OnScreenKeyboard::OnScreenKeyboard(program::FeatureContext& context, OnScreenKeyboardSetup setup)
    : context_(context), setup_(std::move(setup)) {}

OnScreenKeyboard::~OnScreenKeyboard() = default;

bool OnScreenKeyboard::shown() const { return context_.state.keyboard.shown; }

// Returns the window, creating it on the first call. The result is null when no factory is set or
// the factory returns nothing; in the second case the next call asks the factory again. A stored
// place is applied only at creation, so later calls never move the window.
KeyboardWindow* OnScreenKeyboard::ensureWindow() {
  if (!window_ && setup_.makeWindow) {
    window_ = setup_.makeWindow(*this);
    if (window_ && context_.state.keyboard.geometry)
      window_->moveTo(context_.state.keyboard.geometry->left, context_.state.keyboard.geometry->top);
  }
  return window_.get();
}

// Outer width is the client width plus a frame on both sides, converted to twips. With a 4-pixel
// frame and 15 twips per pixel this is (346 + 8) * 15 = 5310.
double OnScreenKeyboard::defaultWidthTwips() const {
  auto& system = context_.platform.system;
  return (KeyboardClientWidth + 2 * system.systemMetric(platform::sm::CxFrame)) * system.twipsPerPixelX();
}

// Unlike the width, this counts the border once and adds the caption. A 19-pixel caption and
// 1-pixel border at 15 twips per pixel give (101 + 19 + 1) * 15 = 1815.
double OnScreenKeyboard::defaultHeightTwips() const {
  auto& system = context_.platform.system;
  return (KeyboardClientHeight + system.systemMetric(platform::sm::CyCaption) +
          system.systemMetric(platform::sm::CyBorder)) *
         system.twipsPerPixelY();
}

void OnScreenKeyboard::place(KeyboardWindow& window) {
  const KeyboardPlacement placement{
      .editor = context_.window.geometry(),
      .windowWidth = window.widthTwips(),
      .windowHeight = window.heightTwips(),
      .screenWidth = context_.window.screenWidthTwips(),
      .screenHeight = context_.window.screenHeightTwips(),
      .findWindow = setup_.findWindowPlace ? setup_.findWindowPlace() : std::nullopt,
      .twipsPerPixelX = context_.platform.system.twipsPerPixelX(),
  };
  const KeyboardPoint point = keyboardPlace(placement);
  window.moveTo(point.left, point.top);
}

void OnScreenKeyboard::toggle() {
  KeyboardWindow* w = ensureWindow();
  // The placement rule applies only until the keyboard is built. After that the window reappears
  // where it last stood, until a new keyboard type clears ready.
  if (w && !ready()) place(*w);
  const bool show = !shown();
  // State, check mark and button change before the window is looked at, so they stay in step even
  // when there is no window.
  context_.state.keyboard.shown = show;
  context_.window.setChecked(Command::OptionKeyboard, show);
  context_.window.showButtonElement(ToolButton::KbdButton, show ? 2 : 1);
  if (!w) return;
  if (show) {
    // The quarter is chosen before the window appears, so a shifted quarter or the other input
    // mode's half left from earlier does not show.
    w->movePicture(pictureOffsetFor(context_.engine.thaiMode(), false).left, 0);
    // Shown without taking the focus: the keys typed next belong in the edit box.
    showWindow(false);
    context_.window.focusEditArea();
  } else {
    w->hide();
  }
}

// Requires window_ to exist; both toggle() and showWithEditor() check that before calling.
void OnScreenKeyboard::showWindow(bool activate) {
  window_->showModeless(activate);
  // The window's first activation builds it; shown without activation, it is built here.
  if (!ready()) build();
}

void OnScreenKeyboard::build() {
  const int type = context_.settings.keyboardType;
  // Clicks are looked up with this recorded type, so they keep matching the built keyboard even if
  // the setting changes before the next build.
  builtType_ = type;
  // The key table comes before the window check because the editor types with it whether or not a
  // keyboard window exists.
  if (setup_.keyTable) setup_.keyTable->build(type);
  if (!ensureWindow()) {
    context_.state.keyboard.ready = true;
    return;
  }
  const std::string path = setup_.programDir + "/" + std::string(keyboardFilePrefix(type)) + std::string(PictureSuffix);
  // Without its picture the window stays open and its keys still type; the message is not
  // repeated until the keyboard type changes.
  context_.state.keyboard.ready = true;
  // Since ready is already true, an activation event arriving while the message is up does not
  // start a second build through activated().
  if (!window_->loadPicture(path, type))
    context_.platform.messages.show(missingPictureMessage(path), platform::mb::IconExclamation);
}

void OnScreenKeyboard::keyboardTypeChanged() {
  // While this is false, toggle() places the window again and showWindow() builds it for the new
  // type.
  context_.state.keyboard.ready = false;
  if (window_ && window_->isVisible()) {
    build();
    context_.window.focusEditArea();
  } else {
    toggle();
  }
}

void OnScreenKeyboard::showShiftState(int shiftMask) {
  if (!window_ || !window_->isVisible()) return;
  // Only the Shift bit of the mask matters. Thai mode with Shift held gives the offset (-345,
  // -100), the lower right quarter.
  const PictureOffset at =
      pictureOffsetFor(context_.engine.thaiMode(), (shiftMask & platform::shiftmask::Shift) != 0);
  window_->movePicture(at.left, at.top);
}

void OnScreenKeyboard::showThaiColumn(bool thai) {
  // Keeping the current top preserves the shifted or unshifted half: from (0, -100), switching to
  // Thai gives (-345, -100).
  if (window_) window_->movePicture(pictureOffsetFor(thai, false).left, window_->pictureTop());
}

settings::WindowGeometry OnScreenKeyboard::geometry() const {
  if (window_) return window_->geometry();
  if (context_.state.keyboard.geometry) return *context_.state.keyboard.geometry;
  // Not referenced yet: where the placement rule would put it.
  const KeyboardPlacement placement{
      .editor = context_.window.geometry(),
      .windowWidth = defaultWidthTwips(),
      .windowHeight = defaultHeightTwips(),
      .screenWidth = context_.window.screenWidthTwips(),
      .screenHeight = context_.window.screenHeightTwips(),
      .twipsPerPixelX = context_.platform.system.twipsPerPixelX(),
  };
  // This estimate uses the default size and ignores the find window, which place() does take into
  // account.
  const KeyboardPoint point = keyboardPlace(placement);
  return {point.left, point.top, placement.windowWidth, placement.windowHeight};
}

void OnScreenKeyboard::setGeometry(const settings::WindowGeometry& place) {
  // Stored first, so a window created by the next line starts from this place and geometry() can
  // report it even without a window. Only left and top move the window; the size is stored but not
  // applied.
  context_.state.keyboard.geometry = place;
  if (KeyboardWindow* w = ensureWindow()) w->moveTo(place.left, place.top);
}

// Leaves the shown state alone, which is how showWithEditor() knows whether to bring the window
// back.
void OnScreenKeyboard::hideWithEditor() {
  if (window_) window_->hide();
}

void OnScreenKeyboard::showWithEditor() {
  if (window_ && shown() && !window_->isVisible()) showWindow(false);
}

void OnScreenKeyboard::raiseOnTop() {
  if (window_ && window_->isVisible()) window_->raiseWithoutActivating();
}

void OnScreenKeyboard::setEnabled(bool enabled) {
  if (window_) window_->setWindowEnabled(enabled);
}

void OnScreenKeyboard::pictureClicked(int x, int y, int shiftMask) {
  // Clicks arrive relative to the picture, and adding its offset gives client coordinates. In the
  // Thai half (left -345), a click at picture x 400, y 30 becomes client x 55 in row 1, column (55
  // - 12) / 23 + 1 = 2, which is q on every board. Both halves therefore send the same key codes.
  const int clientX = x + window_->pictureLeft(), clientY = y + window_->pictureTop();
  const bool shifted = (shiftMask & platform::shiftmask::Shift) != 0;
  const std::optional<char> code = keyAt(builtType_, clientX, clientY, shifted);
  if (!code) return;
  // Always has a value here, because keyAt() returns a code only when y lies in a row's band.
  const int row = *keyRowAt(clientY);
  // A key that gives one character with and without Shift (0 on the NEC board) is told apart
  // by the engine only through Shift, so it goes with the key.
  const bool withShift = shifted && sameWithShift(builtType_, row, keyColumnAt(row, clientX));
  // The focus must reach the edit area before the keys are sent, or they would not be typed into
  // the text.
  window_->activateOwner();
  context_.window.focusEditArea();
  context_.platform.keys.sendKeys(keystrokeFor(*code, withShift));
}

void OnScreenKeyboard::keyDown(int& virtualKey, int& shiftMask) {
  const auto& settings = context_.settings;
  // The mask must match exactly, so an extra modifier held down makes this an ordinary key press.
  if (virtualKey == settings.toggleKeyCode && shiftMask == settings.toggleShiftMask) {
    context_.engine.toggleThaiMode();
    // Both arguments are references, so zeroing them hands the caller back no key once the toggle
    // has consumed it.
    virtualKey = 0;
    shiftMask = 0;
  } else if (virtualKey == platform::vk::Tab) {
    window_->activateOwner();
    context_.window.focusEditArea();
  } else {
    showShiftState(shiftMask);
  }
}

void OnScreenKeyboard::keyUp(int shiftMask) { showShiftState(shiftMask); }

void OnScreenKeyboard::activated() {
  if (!ready()) build();
}

void OnScreenKeyboard::closeClicked() {
  // Closing goes through toggle() so the state, check mark and button follow. The visibility test
  // keeps a close request from showing a hidden window.
  if (window_ && window_->isVisible()) toggle();
}

}  // namespace koraven::input
