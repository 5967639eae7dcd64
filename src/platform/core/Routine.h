#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped by the engine once per
// frame after the frame steps. Inside a routine:
//     co_await lb::NextFrame{};                 // resume next frame
//     co_await lb::WaitForSeconds{0.5f};        // scaled game time (stalls while time scale is 0)
//     co_await lb::WaitForSecondsRealtime{1};   // real time
//     co_await lb::WaitForPhysicsStep{};        // right after the next physics step
//     co_await lb::WaitUntil{[&] { return ready; }};
//     co_await OtherRoutine();                  // runs it at once, resumes when it has finished
// A routine runs up to its first wait when it is started. Every wait lasts at least until the next
// frame, except the physics-step wait, which ends after the next physics step.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/RoutineFramePool.h"

namespace lb {

class Time;

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
struct WaitForPhysicsStep {};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, ScaledTime, RealTime, PhysicsStep, Condition, Child };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept;
  };

  struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;        // frame count when the wait began
    long long waitPhysicsStep = 0;  // physics step count when the wait began
    double until = 0.0;             // clock value that ends a timed wait
    bool untilTrue = true;          // WaitUntil (true) or WaitWhile (false)
    std::function<bool()> condition;
    Handle child;
    Handle parent;
    const Time* clock = nullptr;

    ~promise_type() {
      if (child) child.destroy();
    }
    // Frames come from a recycling pool: a warm game starts routines without touching the heap.
    static void* operator new(std::size_t bytes) { return RoutineFramePool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineFramePool::Free(frame, bytes); }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitForPhysicsStep);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    ChildAwaiter await_transform(Routine&& child);
    ChildAwaiter await_transform(Routine& child) { return await_transform(std::move(child)); }

   private:
    void BeginWait(WaitKind kind);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Identifies a started routine for StopCoroutine. Zero means none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace lb
