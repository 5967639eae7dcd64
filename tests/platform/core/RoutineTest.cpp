// Resumable routines: the waits, stopping, and their end with the owner.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

// The coroutines raise started, ticks and finished around their waits, so a test can tell from the
// counters how far each body has run.
class Waiter : public lb::Component {
  LB_COMPONENT(Waiter)
 public:
  lb::Routine Seconds(float s, bool realTime) {
    // Counted ahead of the first wait, so it shows that the body already ran inside
    // StartCoroutine.
    ++started;
    if (realTime) {
      co_await lb::WaitForSecondsRealtime{s};
    } else {
      co_await lb::WaitForSeconds{s};
    }
    ++finished;
  }
  // ticks rises after each wait and so counts resumptions, not frames begun. With n at 0 the body
  // would finish without waiting.
  lb::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await lb::NextFrame{};
      ++ticks;
    }
    ++finished;
  }
  lb::Routine Physics() {
    co_await lb::WaitForPhysicsStep{};
    // The count is taken at the moment of resumption, because the test can look only after the
    // whole frame is over.
    physicsStepAtResume = engine().time().fixedStepCount;
    ++finished;
  }
  lb::Routine Condition() {
    // The lambda reads flag through the component each time it is asked, so setting the flag from
    // outside ends the wait.
    co_await lb::WaitUntil{[this] { return flag; }};
    ++finished;
  }
  lb::Routine Inner() {
    co_await lb::WaitForSeconds{0.1f};
    ++ticks;
  }
  // The second Inner starts its own 0.1 s after the first has ended, so the two waits add up
  // instead of overlapping.
  lb::Routine Outer() {
    co_await Inner();
    co_await Inner();
    ++finished;
  }
  int started = 0, finished = 0, ticks = 0;
  // The value -1 means the wait has not resumed yet, which a step count of 0 could not show.
  long long physicsStepAtResume = -1;
  bool flag = false;
};

TEST(Routine, ScaledWaitStallsWhilePausedButRealTimeWaitDoesNot) {
  auto engine = testing_support::MakeEngine();
  auto* scaled = engine->CreateGameObject("a")->AddComponent<Waiter>();
  auto* real = engine->CreateGameObject("b")->AddComponent<Waiter>();
  engine->Step(1.0f / 60.0f);
  scaled->StartCoroutine(scaled->Seconds(0.5f, false));
  real->StartCoroutine(real->Seconds(0.5f, true));
  EXPECT_EQ(scaled->started, 1) << "a routine runs up to its first wait when started";
  engine->time().timeScale = 0.0f;
  testing_support::StepFrames(*engine, 40);  // 0.67 s of real time
  EXPECT_EQ(scaled->finished, 0);
  EXPECT_EQ(real->finished, 1);
  engine->time().timeScale = 1.0f;
  // At 1/60 s a frame, 0.5 s takes 30 frames, and one more leaves room for rounding. The 40 paused
  // frames must not have counted toward the wait.
  testing_support::StepFrames(*engine, 31);
  EXPECT_EQ(scaled->finished, 1);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
  auto engine = testing_support::MakeEngine();
  auto* w = engine->CreateGameObject("a")->AddComponent<Waiter>();
  w->StartCoroutine(w->Frames(3));
  EXPECT_EQ(w->ticks, 0);
  // The third resumption also runs the body to its end, so the routine is finished and no longer
  // counted after the same step.
  for (int frame = 1; frame <= 3; ++frame) {
    engine->Step(1.0f / 60.0f);
    EXPECT_EQ(w->ticks, frame);
  }
  EXPECT_EQ(w->finished, 1);
  EXPECT_EQ(engine->RoutineCount(), 0);
}

TEST(Routine, PhysicsStepWaitResumesRightAfterTheNextStep) {
  auto engine = testing_support::MakeEngine();
  auto* w = engine->CreateGameObject("a")->AddComponent<Waiter>();
  w->StartCoroutine(w->Physics());
  // One step of 0.01 s is too short for a physics step; the second brings the total to 0.02 s and
  // exactly one step runs.
  engine->Step(0.01f);  // no physics step yet
  EXPECT_EQ(w->finished, 0);
  engine->Step(0.01f);
  EXPECT_EQ(w->finished, 1);
  EXPECT_EQ(w->physicsStepAtResume, 1);
}

TEST(Routine, ConditionAndNestedRoutines) {
  auto engine = testing_support::MakeEngine();
  auto* w = engine->CreateGameObject("a")->AddComponent<Waiter>();
  w->StartCoroutine(w->Condition());
  testing_support::StepFrames(*engine, 5);
  EXPECT_EQ(w->finished, 0);
  w->flag = true;
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(w->finished, 1);

  w->StartCoroutine(w->Outer());
  // 0.15 s lies between the end of the first Inner at 0.1 s and of the second at about 0.2 s.
  // finished is still 1 from the condition routine above.
  testing_support::StepSeconds(*engine, 0.15f);
  EXPECT_EQ(w->ticks, 1);
  EXPECT_EQ(w->finished, 1);
  testing_support::StepSeconds(*engine, 0.1f);
  EXPECT_EQ(w->ticks, 2);
  EXPECT_EQ(w->finished, 2);
}

TEST(Routine, StopOneStopAllAndNoResumeAfterTheOwnerIsDestroyed) {
  auto engine = testing_support::MakeEngine();
  auto* w = engine->CreateGameObject("a")->AddComponent<Waiter>();
  const lb::RoutineHandle first = w->StartCoroutine(w->Frames(100));
  w->StartCoroutine(w->Frames(100));
  engine->Step(1.0f / 60.0f);
  // Both routines tick once per frame. After the first is stopped a frame adds 1, making 3, and
  // after StopAllCoroutines it adds nothing.
  EXPECT_EQ(w->ticks, 2);
  w->StopCoroutine(first);
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(w->ticks, 3);
  w->StopAllCoroutines();
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(w->ticks, 3);

  lb::GameObject* doomed = engine->CreateGameObject("doomed");
  auto* d = doomed->AddComponent<Waiter>();
  // Points into the component, so it may be read only while doomed still exists; the last read
  // comes before Destroy.
  int* ticks = &d->ticks;
  d->StartCoroutine(d->Frames(100));
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(*ticks, 1);
  engine->Destroy(doomed);
  engine->Step(1.0f / 60.0f);  // destroyed at the end of this frame (its routine ran once more)
  engine->Step(1.0f / 60.0f);
  // The count covers the whole engine, so it also confirms that the routines stopped on w are
  // gone.
  EXPECT_EQ(engine->RoutineCount(), 0);
}

TEST(Routine, DeactivatingTheObjectStopsItsRoutinesAndInactiveObjectsCannotStartOne) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* o = engine->CreateGameObject("o");
  auto* w = o->AddComponent<Waiter>();
  w->StartCoroutine(w->Frames(100));
  engine->Step(1.0f / 60.0f);
  // Switching off and on again with no frame in between still ends the routine: activation does
  // not revive it, and ticks stays at 1.
  o->SetActive(false);
  o->SetActive(true);
  testing_support::StepFrames(*engine, 3);
  EXPECT_EQ(w->ticks, 1);

  o->SetActive(false);
  lb::LogCapture log;
  // The returned handle tests false when nothing was started.
  EXPECT_FALSE(w->StartCoroutine(w->Frames(1)));
  EXPECT_TRUE(
      log.Contains(lb::LogLevel::Error, "Coroutine couldn't be started because the the game object 'o' is inactive!"));
}

}  // namespace
