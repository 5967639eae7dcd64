// Once warm, dispatching frame and physics steps, resuming routines and starting short ones
// allocates nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/MessageDef.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

namespace test_msg {
LB_MESSAGE(Tick, void);
}  // namespace test_msg

class Busy : public lb::Component {
  LB_COMPONENT(Busy)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Busy>& b) { b.Message(test_msg::Tick, &Busy::Tick); }
  void Update() override { value += time().deltaTime(); }
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { ++late; }
  void Tick() { ++ticks; }
  lb::Routine Loop() {
    for (;;) {
      co_await lb::NextFrame{};
      co_await lb::WaitForSeconds{0.05f};
      co_await lb::WaitForSecondsRealtime{0.05f};
      co_await lb::WaitForPhysicsStep{};
      ++loops;
    }
  }
  float value = 0.0f;
  int fixed = 0, late = 0, ticks = 0, loops = 0;
};

// Starts a short routine every frame, as footsteps and fades do; each one runs a child routine.
class Starter : public lb::Component {
  LB_COMPONENT(Starter)
 public:
  void Update() override { StartCoroutine(Short()); }
  lb::Routine Child() {
    co_await lb::NextFrame{};
    ++children;
  }
  lb::Routine Short() {
    co_await lb::WaitForSeconds{0.1f};
    co_await Child();
    ++finished;
  }
  int finished = 0, children = 0;
};

TEST(Allocation, SteadyFramesAllocateNothing) {
  auto engine = testing_support::MakeEngine();
  std::vector<Busy*> all;
  for (int i = 0; i < 200; ++i) {
    auto* b = engine->CreateGameObject("b")->AddComponent<Busy>();
    b->StartCoroutine(b->Loop());
    if (i % 10 == 0) b->InvokeRepeating(test_msg::Tick, 0.1f, 0.1f);
    all.push_back(b);
  }
  std::vector<Starter*> starters;
  starters.reserve(20);
  for (int i = 0; i < 20; ++i) starters.push_back(engine->CreateGameObject("s")->AddComponent<Starter>());
  testing_support::StepFrames(*engine, 30);  // warm up
  // The counter itself must see an allocation, or the check below proves nothing.
  testing_support::AllocationCounter::Start();
  auto probe = std::make_unique<int>(1);
  ASSERT_EQ(testing_support::AllocationCounter::Stop(), 1);

  testing_support::AllocationCounter::Start();
  const int finishedBefore = starters[0]->finished;
  testing_support::StepFrames(*engine, 120);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
  EXPECT_GT(starters[0]->finished - finishedBefore, 100);  // routines really started and ended
  EXPECT_GT(all[0]->loops, 0);
  EXPECT_GT(all[0]->ticks, 0);
  EXPECT_GT(all[5]->fixed, 0);
}

}  // namespace
