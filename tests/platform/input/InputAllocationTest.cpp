// Once every control has been used, latching frames and querying allocates nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

TEST(InputAllocation, WarmFramesAndQueriesDoNotAllocate) {
  auto engine = testing_support::MakeEngine();
  lb::Input& input = engine->Get<lb::Input>();
  // The remainders vary the input from frame to frame: the axis runs through -1, 0 and 1, and the
  // held controls change state, so presses and releases both occur.
  auto frame = [&](int i) {
    input.SetAxis("Horizontal", static_cast<float>(i % 3) - 1.0f);
    input.SetButtonState("Sprint", i % 2 == 0);
    input.TapButton("Pause");
    input.SetKeyState(lb::KeyCode::E, i % 3 == 0);
    input.AddScroll(0.1f);
    input.SetPointer(static_cast<float>(i), 2.0f);
    engine->Step(1.0f / 60.0f);
    // The results are summed and printed at the end so that the queries have a visible use and are
    // not optimized away.
    long sink = 0;
    sink += input.GetButton("Sprint") + input.GetButtonDown("Pause") + input.GetButtonUp("Crouch");
    sink += input.GetKey(lb::KeyCode::E) + input.GetKeyDown(lb::KeyCode::Mouse0) + input.anyKeyDown();
    sink += static_cast<long>(input.GetAxis("Horizontal") + input.GetAxis(lb::Input::ScrollAxis));
    sink += static_cast<long>(input.FirstKeyDown());
    return sink;
  };
  // The warm-up uses the same controls as the measured frames, so storage made on first use
  // already exists.
  for (int i = 0; i < 10; ++i) frame(i);
  // One known allocation checks the counter first; without it, a counter that counted nothing
  // would pass the test below.
  testing_support::AllocationCounter::Start();
  auto probe = std::make_unique<int>(1);
  ASSERT_EQ(testing_support::AllocationCounter::Stop(), 1);  // the counter works

  testing_support::AllocationCounter::Start();
  long sink = 0;
  for (int i = 0; i < 200; ++i) sink += frame(i);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0) << sink;
}

}  // namespace
