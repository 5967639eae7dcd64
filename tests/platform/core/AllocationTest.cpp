// Once warm, dispatching frame and physics steps and resuming routines allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Replacing the global allocator with malloc/free is deliberate here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations++;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Busy : public lb::Component {
  LB_COMPONENT(Busy)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Busy>& b) { b.Message("Tick", &Busy::Tick); }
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

TEST(Allocation, SteadyFramesAllocateNothing) {
  auto engine = testing_support::MakeEngine();
  std::vector<Busy*> all;
  for (int i = 0; i < 200; ++i) {
    auto* b = engine->CreateGameObject("b")->AddComponent<Busy>();
    b->StartCoroutine(b->Loop());
    if (i % 10 == 0) b->InvokeRepeating("Tick", 0.1f, 0.1f);
    all.push_back(b);
  }
  testing_support::StepFrames(*engine, 30);  // warm up
  // The counter itself must see an allocation, or the check below proves nothing.
  counting = true;
  auto probe = std::make_unique<int>(1);
  counting = false;
  ASSERT_EQ(allocations.load(), 1);

  allocations = 0;
  counting = true;
  testing_support::StepFrames(*engine, 120);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_GT(all[0]->loops, 0);
  EXPECT_GT(all[0]->ticks, 0);
  EXPECT_GT(all[5]->fixed, 0);
}

}  // namespace
