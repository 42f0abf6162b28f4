// The on-screen keyboard window: a small modeless tool window showing one quarter of the keyboard picture.
#pragma once

#include <QWidget>
#include <optional>

#include "app/keyboard_picture.h"
#include "input/keyboard_window.h"
#include "platform/system_services.h"

namespace koraven::app {

// OnScreenKbd: a title "キーボード" and a close box, a 346 x 101 client area and the picture
// control KbdImage (all four quarters, 690 x 200) moved inside it.
class OnScreenKeyboardWindow : public QWidget, public input::KeyboardWindow {
  Q_OBJECT
 public:
  // owner is the editor window.
  OnScreenKeyboardWindow(QWidget* owner, platform::SystemServices& system, input::KeyboardWindowEvents& events);

  KeyboardPicture* picture() const { return picture_; }

  // input::KeyboardWindow
  bool loadPicture(const std::string& path, int keyboardType) override;
  void movePicture(int left, int top) override;
  int pictureLeft() const override;
  int pictureTop() const override;
  double widthTwips() const override;
  double heightTwips() const override;
  settings::WindowGeometry geometry() const override;
  void moveTo(double leftTwips, double topTwips) override;
  bool isVisible() const override;
  void showModeless(bool activate) override;
  void hide() override;
  void raiseWithoutActivating() override { raise(); }
  void activateOwner() override;
  void setWindowEnabled(bool enabled) override { setEnabled(enabled); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Tab is a key of this window, not a move to another control.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  QSize outerSize() const;

  platform::SystemServices& system_;
  // Where the frame's corner was put, until the window manager has framed the window.
  std::optional<QPoint> askedCorner_;
  input::KeyboardWindowEvents& events_;
  KeyboardPicture* picture_;
};

}  // namespace koraven::app
