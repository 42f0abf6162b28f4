// How long a test waits for what the event loop, a window or another process will do.
#pragma once

#include <cmath>
#include <cstdlib>

namespace koraven::test {

// Every wait polls and ends as soon as its condition holds, so a long deadline costs nothing
// when all is well; it only bounds how long a real fault takes to show.
inline constexpr int kWaitDeadlineMs = 5000;

// KORAVEN_TEST_DEADLINE_SCALE stretches every deadline of the tests, the end-to-end scripts'
// too (e.g. 4 on a machine that runs several suites at once: slow, not stuck). Unset, or not a
// positive number, it is 1.
inline double deadlineScale() {
  const char* text = std::getenv("KORAVEN_TEST_DEADLINE_SCALE");
  if (!text || !*text) return 1;
  char* end = nullptr;
  const double scale = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(scale) || scale <= 0) return 1;
  return scale;
}

// The deadline of one wait in milliseconds, times waits for one known to take longer (a server
// starting up).
inline int waitDeadlineMs(int waits = 1) {
  const double ms = std::ceil(kWaitDeadlineMs * waits * deadlineScale());
  return ms < 1e9 ? static_cast<int>(ms) : 1'000'000'000;
}

}  // namespace koraven::test
