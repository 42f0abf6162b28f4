// The editor window's side of loading and saving the settings, and of whole-text conversions.
#include <QAction>
#include <algorithm>
#include <stdexcept>

#include "app/editor_app.h"
#include "app/main_window.h"
#include "app/picture_button.h"
#include "app/utf8_text.h"
#include "charset/far_east_font.h"

namespace koraven::app {
// Carries window places, fonts, menu states and the caption between the editor window and its
// callers. Places are in twips outside and pixels inside, converted with separate horizontal and
// vertical scales. The keyboard's first place is worked out from the editor window's frame and the
// screen size. begin and end form a pair around long work and share the saved caption.
double EditorApp::screenWidthTwips() {
  return platform_.system.systemMetric(platform::sm::CxScreen) * platform_.system.twipsPerPixelX();
}

double EditorApp::screenHeightTwips() {
  return platform_.system.systemMetric(platform::sm::CyScreen) * platform_.system.twipsPerPixelY();
}

settings::WindowGeometry EditorApp::mainWindowGeometry() {
  const QRect frame = window_->frameGeometry();
  const double x = platform_.system.twipsPerPixelX(), y = platform_.system.twipsPerPixelY();
  return {frame.x() * x, frame.y() * y, frame.width() * x, frame.height() * y};
}

// Takes the outer size in twips, while resize wants the size without the frame, so the frame is
// subtracted. At 15 twips per pixel, a width of 12000 is 800 pixels, and a frame adding 8 leaves
// 792.
void EditorApp::setMainWindowGeometry(const settings::WindowGeometry& g) {
  MainWindow& w = *window_;
  const double x = platform_.system.twipsPerPixelX(), y = platform_.system.twipsPerPixelY();
  // The saved size is the outer size; the window manager's frame is what is known of it now.
  const QSize frameExtra = w.frameGeometry().size() - w.geometry().size();
  // Before the window is shown and framed the difference is zero, and the resize below would make
  // the outer size too large by the frame; the wanted place is therefore kept as well.
  if (!w.isVisible() || frameExtra.isEmpty()) pendingGeometry_ = g;
  w.move(int(g.left / x), int(g.top / y));
  // At least one pixel stays, even when the saved size is smaller than the frame.
  w.resize(std::max(1, int(g.width / x) - frameExtra.width()),
           std::max(1, int(g.height / y) - frameExtra.height()));
}

settings::WindowGeometry EditorApp::keyboardWindowGeometry() {
  if (keyboardGeometry_) return *keyboardGeometry_;
  // Where the on-screen keyboard first stands: a 346 x 101 picture in a small framed window,
  // bottom edges aligned with the editor window, just right of it.
  auto& system = platform_.system;
  const double x = system.twipsPerPixelX(), y = system.twipsPerPixelY();
  const double width = (346 + 2 * system.systemMetric(platform::sm::CxFrame)) * x;
  const double height = (101 + system.systemMetric(platform::sm::CyCaption) +
                         system.systemMetric(platform::sm::CyBorder)) * y;
  const settings::WindowGeometry editor = mainWindowGeometry();
  // The inner max keeps the upper limit from falling below zero, since std::clamp needs its limits
  // in order. With a screen of 15360 twips, an editor ending at 15000 and a keyboard 5310 wide,
  // left becomes 10050, over the editor.
  const double left = std::clamp(editor.left + editor.width, 0.0, std::max(0.0, screenWidthTwips() - width));
  const double top = std::clamp(editor.top + editor.height - height, 0.0, std::max(0.0, screenHeightTwips() - height));
  return {left, top, width, height};
}

platform::ControlFont EditorApp::editFont() { return window_->editArea()->boxFont(); }

void EditorApp::setEditFont(const platform::ControlFont& font) {
  // Comes first because it throws on a refused face, which leaves the edit box with its old font.
  checkFace(font.face);
  window_->editArea()->setBoxFont(font);
}

void EditorApp::detectFarEastFont(const std::string& face) {
  // The flag and the edit box's mode are set together so that they agree on the face.
  farEastFont_ = charset::detectFarEastFont(platform_.fonts, face);
  window_->editArea()->setFarEastMode(farEastFont_);
}

platform::ControlFont EditorApp::pageBoxFont() { return window_->editArea()->boxFont(); }

void EditorApp::checkFace(const std::string& face) {
  if (!platform_.fonts.acceptsFace(face)) throw std::runtime_error("font face refused: " + face);
}

bool EditorApp::toolbarChecked() { return window_->toolbarChecked(); }

void EditorApp::setToolbarChecked(bool checked) { window_->action("OptionToolbar")->setChecked(checked); }

bool EditorApp::keyboardChecked() { return window_->action("OptionKeyboard")->isChecked(); }

void EditorApp::showOnScreenKeyboard() {
  // Toggling without this test would switch off a keyboard that is already ticked.
  if (!keyboardChecked()) toggleOnScreenKeyboard();
}

void EditorApp::setTransferEnabled(bool enabled) {
  window_->action("EditTransfer")->setEnabled(enabled);
  window_->button("TransferButton")->setEnabled(enabled);
}

void EditorApp::begin(std::string_view caption) {
  platform_.system.setBusyPointer(true);
  // Must be read before the title is replaced. There is room for one caption only, so a second
  // begin before end would save the progress caption and lose the real one.
  savedCaption_ = window_->windowTitle().toStdString();
  window_->setWindowTitle(fromUtf8(caption));
}

void EditorApp::end() {
  window_->setWindowTitle(fromUtf8(savedCaption_));
  platform_.system.setBusyPointer(false);
}

}  // namespace koraven::app
