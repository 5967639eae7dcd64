// Once warm, drawing a frame of the school (scene renderer and widget renderer) allocates nothing.
#include <gtest/gtest.h>

#include "SchoolView.h"
#include "platform/input/Input.h"
#include "support/AllocationCounter.h"

namespace {

// Draws `frames` warm frames, stepping the engine between them outside the count (gameplay may
// allocate; only the drawing is measured). Returns the allocations seen.
long CountedFrames(school_view::SchoolView& view, int frames) {
  view.Frames(10);  // warm up: uploads, batches, driver state for what is on screen now
  long allocations = 0;
  for (int i = 0; i < frames; ++i) {
    view.Step(1);
    testing_support::AllocationCounter::Start();
    view.Draw();
    allocations += testing_support::AllocationCounter::Stop();
  }
  return allocations;
}

TEST(RenderAllocation, WarmFramesOfTheSchoolAllocateNothing) {
  school_view::SchoolView view;
  std::string error;
  ASSERT_TRUE(view.Open(error)) << error;

  // The counter itself must see an allocation, or the checks below prove nothing.
  testing_support::AllocationCounter::Start();
  auto probe = std::make_unique<int>(1);
  ASSERT_EQ(testing_support::AllocationCounter::Stop(), 1);

  // A desktop run: the tutorial over the hall, then the plain hall with the HUD.
  EXPECT_EQ(CountedFrames(view, 20), 0) << "with the tutorial up";
  view.DismissTutorial();
  EXPECT_EQ(CountedFrames(view, 60), 0) << "in the hall";
  const int hallCalls = view.scene().stats().drawCalls;

  // A run that wants the touch controls from the start shows the touch rig over the hall.
  school_view::SchoolView touch;
  ASSERT_TRUE(touch.Open(error)) << error;
  touch.engine().Get<lb::Input>().SetTouchControlsWanted(true);
  touch.DismissTutorial();
  EXPECT_EQ(CountedFrames(touch, 60), 0) << "with the touch controls";
  EXPECT_GT(touch.scene().stats().drawCalls, hallCalls) << "the touch controls were not drawn";
}

}  // namespace
