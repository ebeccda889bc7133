// The launch clock reads the system's own record of when the process began.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ProcessClock.h"

TEST(ProcessClock, CountsFromTheProcessStartAndKeepsTime) {
  const double first = platform::secondsSinceLaunch();
  // A test process is young, but the count began before this test did.
  EXPECT_GT(first, 0.0);
  EXPECT_LT(first, 600.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  const double later = platform::secondsSinceLaunch();
  EXPECT_GE(later - first, 0.11);
  EXPECT_LT(later - first, 5.0);
}
