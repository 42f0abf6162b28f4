// A tool-bar button made of pictures.
#include "app/picture_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "app/tool_bar_art.h"

namespace koraven::app {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureButton::setPicture(int element, const QPixmap& picture) {
  pictures_.at(element) = picture;
  drawers_.at(element) = nullptr;
  if (element == 0) {
    shown_ = 0;
    update();
  }
}

void PictureButton::setPicture(int element, std::function<QPixmap()> draw) {
  if (element == 0) return setPicture(0, draw());
  pictures_.at(element) = QPixmap();
  drawers_.at(element) = std::move(draw);
}

const QPixmap& PictureButton::picture(int element) const {
  if (auto& draw = drawers_.at(element)) pictures_[element] = std::exchange(draw, nullptr)();
  return pictures_[element];
}

void PictureButton::showElement(int element) {
  pictures_[0] = picture(element);
  shown_ = element;
  update();
}

void PictureButton::click() {
  if (!isEnabled()) return;
  emit pressed();
  emit released();
  emit clicked();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  // The picture arrays have no disabled element; a disabled button shows its picture greyed.
  painter.drawPixmap(0, 0, isEnabled() ? pictures_[0] : greyedPicture(pictures_[0]));
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  down_ = true;
  emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  // Only the release of a press the button had: one whose press went elsewhere clicks nothing.
  if (event->button() != Qt::LeftButton || !down_) return;
  down_ = false;
  emit released();
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void PictureButton::changeEvent(QEvent* event) {
  // A button disabled while held gets no release: the press is over.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) down_ = false;
  QWidget::changeEvent(event);
}

}  // namespace koraven::app
