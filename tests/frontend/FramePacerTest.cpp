// A waiting screen (menu, pause) spaces its frames out; play does not wait at all.
#include <gtest/gtest.h>

#include "frontend/FramePacer.h"

namespace {

using Clock = lb::frontend::FramePacer::Clock;

TEST(FramePacer, AWaitingScreenDrawsQuicklyAfterInputAndSlowlyWhenLeftAlone) {
  lb::frontend::FramePacer pacer;
  pacer.activeFramesPerSecond = 50.0;
  pacer.restFramesPerSecond = 20.0;
  pacer.pausedRestFramesPerSecond = 10.0;
  pacer.activeSeconds = 0.2;
  const Clock::time_point start = Clock::now();
  using Wait = lb::frontend::FramePacer::Wait;
  EXPECT_DOUBLE_EQ(pacer.EndFrame(start, Wait::None, /*input=*/true), 0.0) << "play never waits";
  EXPECT_DOUBLE_EQ(pacer.waitingFrameSeconds(start), 1.0 / 50.0) << "just after input";
  const Clock::time_point later = start + std::chrono::milliseconds(500);
  EXPECT_DOUBLE_EQ(pacer.waitingFrameSeconds(later, Wait::Menu), 1.0 / 20.0) << "left alone";
  EXPECT_DOUBLE_EQ(pacer.waitingFrameSeconds(later, Wait::Paused), 1.0 / 10.0) << "paused, left alone";

  // A waiting frame that took no time is slept out to its length.
  const Clock::time_point frame = Clock::now();
  pacer.EndFrame(frame, Wait::Menu, /*input=*/false);
  const double took = std::chrono::duration<double>(Clock::now() - frame).count();
  EXPECT_GE(took, 1.0 / 50.0 - 1e-3);
  EXPECT_LT(took, 0.5);
}

}  // namespace
