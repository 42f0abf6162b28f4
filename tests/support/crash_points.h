// Runs one save with the power cut at each point of its sequence of disk calls in turn.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/crashing_disk.h"

namespace koraven::test {

// reset puts the files back as they were before the save; save runs it on disk and tells
// whether it reported success; check then looks at the files as a restart finds them, told
// whether the save had reported success before the cut. A first run without a cut counts the
// calls; then the cut comes before each call in turn and after the last one. Returns how many
// calls the save made.
inline int atEveryCrashPoint(platform::fake::CrashingDisk& disk, const std::function<void()>& reset,
                             const std::function<bool()>& save,
                             const std::function<void(bool saved)>& check) {
  reset();
  disk.calls = 0;
  disk.crashAfter = -1;
  EXPECT_TRUE(save()) << "the save fails without a crash";
  const int total = disk.calls;
  disk.crash();  // and a restart: the disk starts each run with everything on it synced
  disk.restart();
  for (int point = 0; point <= total; ++point) {
    SCOPED_TRACE(::testing::Message() << "power cut after " << point << " of " << total << " calls");
    reset();
    disk.calls = 0;
    disk.crashAfter = point;
    const bool saved = save();
    disk.crash();  // the last point: after the save
    disk.restart();
    disk.crashAfter = -1;
    check(saved);
  }
  return total;
}

}  // namespace koraven::test
