// A tool-bar button made of pictures: element 0 is shown, 1 is the up and 2 the pressed look.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

namespace koraven::app {

class PictureButton : public QWidget {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void setPicture(int element, const QPixmap& picture);
  // The picture of element 1 or 2 is drawn by draw the first time it is shown or asked for: a
  // pressed look is seldom seen, and the window's first paint does not wait for it.
  void setPicture(int element, std::function<QPixmap()> draw);
  const QPixmap& picture(int element) const;
  // Element 0 takes the picture of element (1 up, 2 pressed).
  void showElement(int element);
  // Which element element 0 shows now (1 or 2), or 0 when set otherwise.
  int shownElement() const { return shown_; }
  // Pressed and released as a click of the mouse would (for assistive technology); nothing
  // while disabled.
  void click();

 signals:
  void pressed();
  void released();
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  mutable std::array<QPixmap, 3> pictures_;
  mutable std::array<std::function<QPixmap()>, 3> drawers_;
  int shown_ = 0;
  bool down_ = false;  // pressed, not yet released
};

}  // namespace koraven::app
