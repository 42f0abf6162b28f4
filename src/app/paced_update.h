// Progress that changes many times a second, shown on the screen a few times a second.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace koraven::app {

// Calls show for the first change at once and then at most once an interval, for the latest
// change, from the event loop: a drawing loop that lets events through after each line then
// does not repaint (and wait for the display) after each line.
class PacedUpdate : public QObject {
 public:
  PacedUpdate(std::chrono::milliseconds interval, std::function<void()> show, QObject* parent = nullptr);

  void changed();
  // Shows a change still waiting for its turn now.
  void flush();
  // Whether a change now would wait for its turn.
  bool pacing() const { return timer_.isActive(); }

 private:
  void due();

  std::function<void()> show_;
  QTimer timer_;
  bool waiting_ = false;
};

// How often progress is shown while the pages are printed or drawn.
inline constexpr std::chrono::milliseconds ProgressInterval{50};

}  // namespace koraven::app
