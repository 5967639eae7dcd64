// Worker pools size themselves to the cores the process was given, not to the machine.
#include <gtest/gtest.h>
#include <sched.h>

#include "platform/core/Cores.h"

namespace {

TEST(Cores, APinnedThreadCountsOnlyTheCoresItWasGiven) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(lb::UsableCores(), CPU_COUNT(&before));
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(lb::UsableCores(), 1);
  sched_setaffinity(0, sizeof before, &before);
}

}  // namespace
