// Once every control has been used, latching frames and querying allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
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

TEST(InputAllocation, WarmFramesAndQueriesDoNotAllocate) {
  auto engine = testing_support::MakeEngine();
  lb::Input& input = engine->Get<lb::Input>();
  auto frame = [&](int i) {
    input.SetAxis("Horizontal", static_cast<float>(i % 3) - 1.0f);
    input.SetButtonState("Sprint", i % 2 == 0);
    input.TapButton("Pause");
    input.SetKeyState(lb::KeyCode::E, i % 3 == 0);
    input.AddScroll(0.1f);
    input.SetPointer(static_cast<float>(i), 2.0f);
    engine->Step(1.0f / 60.0f);
    long sink = 0;
    sink += input.GetButton("Sprint") + input.GetButtonDown("Pause") + input.GetButtonUp("Crouch");
    sink += input.GetKey(lb::KeyCode::E) + input.GetKeyDown(lb::KeyCode::Mouse0) + input.anyKeyDown();
    sink += static_cast<long>(input.GetAxis("Horizontal") + input.GetAxis(lb::Input::ScrollAxis));
    sink += static_cast<long>(input.FirstKeyDown());
    return sink;
  };
  for (int i = 0; i < 10; ++i) frame(i);
  allocations = 0;
  counting = true;
  long sink = 0;
  for (int i = 0; i < 200; ++i) sink += frame(i);
  counting = false;
  EXPECT_EQ(allocations.load(), 0) << sink;
}

}  // namespace
