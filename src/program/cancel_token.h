// The stop request of one long run (printing, the preview's drawing, a transfer): set by the
// run's dialog, key or command, read by its loop between steps. Each run owns its own, so a
// request can only stop the run it was made for.
#pragma once

namespace koraven::program {

class CancelToken {
 public:
  void request() { requested_ = true; }
  // Before a step whose stop is to be asked anew.
  void clear() { requested_ = false; }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace koraven::program
