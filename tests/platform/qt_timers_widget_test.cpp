// The event loop's timers: each runs out once, in the order of their times; a restart counts
// from the new start, and a stopped or destroyed timer never calls back.
#include "platform/qt/qt_timers.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "support/wait_deadline.h"

namespace koraven::platform::qt {
namespace {

using std::chrono::milliseconds;

TEST(QtTimers, RunsOutOnceAndCallsBack) {
  QtTimers timers;
  int calls = 0;
  auto timer = timers.make([&] { ++calls; });
  EXPECT_FALSE(timer->isRunning());
  timer->start(milliseconds(1));
  EXPECT_TRUE(timer->isRunning());
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, test::waitDeadlineMs()));
  EXPECT_FALSE(timer->isRunning());
  // Once: another timer's later time passes without a second call.
  bool later = false;
  auto after = timers.make([&] { later = true; });
  after->start(milliseconds(20));
  EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, test::waitDeadlineMs()));
  EXPECT_EQ(calls, 1);
}

// Told apart by a witness timer due in between: what would have called back before it has not.
TEST(QtTimers, RestartedStoppedAndDestroyedTimersDoNotCallBackEarly) {
  QtTimers timers;
  std::string order;
  auto restarted = timers.make([&] { order += "restarted "; });
  auto stopped = timers.make([&] { order += "stopped "; });
  auto destroyed = timers.make([&] { order += "destroyed "; });
  auto witness = timers.make([&] { order += "witness "; });
  restarted->start(milliseconds(1));
  stopped->start(milliseconds(1));
  destroyed->start(milliseconds(1));
  witness->start(milliseconds(40));
  restarted->start(milliseconds(200));
  stopped->stop();
  EXPECT_FALSE(stopped->isRunning());
  destroyed.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.find("restarted") != std::string::npos; }, test::waitDeadlineMs()));
  EXPECT_EQ(order, "witness restarted ");
}

}  // namespace
}  // namespace koraven::platform::qt
