// A tool-bar button made of pictures: element 0 is shown, 1 is the up and 2 the pressed look.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

namespace koraven::app {

class PictureButton : public QWidget {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void setPicture(int element, const QPixmap& picture);
  const QPixmap& picture(int element) const { return pictures_.at(element); }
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
  std::array<QPixmap, 3> pictures_;
  int shown_ = 0;
  bool down_ = false;  // pressed, not yet released
};

}  // namespace koraven::app
