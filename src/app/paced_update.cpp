// A change shown at once, the ones after it once their interval is over.
#include "app/paced_update.h"

namespace koraven::app {

PacedUpdate::PacedUpdate(std::chrono::milliseconds interval, std::function<void()> show, QObject* parent)
    : QObject(parent), show_(std::move(show)) {
  timer_.setSingleShot(true);
  timer_.setInterval(interval);
  connect(&timer_, &QTimer::timeout, this, [this] { due(); });
}

void PacedUpdate::changed() {
  if (timer_.isActive()) {
    waiting_ = true;
    return;
  }
  show_();
  timer_.start();
}

void PacedUpdate::due() {
  if (!waiting_) return;
  waiting_ = false;
  show_();
  timer_.start();
}

void PacedUpdate::flush() {
  if (!waiting_) return;
  waiting_ = false;
  timer_.stop();
  show_();
}

}  // namespace koraven::app
