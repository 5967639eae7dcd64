/*
 * Records in the promise what a routine waits for, so that whoever steps it can tell when to
 * resume. Awaiting another routine gives its frame to the parent's promise and transfers control
 * straight into it; when it finishes, control transfers back and the parent destroys the frame.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace lb {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // Also destroys any child frame, through the promise's destructor.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrown only to learn its type. Nothing escapes, so the routine still reaches its final
    // suspend and a waiting parent resumes.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

void Routine::promise_type::BeginWait(WaitKind kind) {
  wait = kind;
  if (clock) {
    waitFrame = clock->frameCount;
    waitPhysicsStep = clock->fixedStepCount;
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  BeginWait(WaitKind::Frame);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  BeginWait(WaitKind::ScaledTime);
  // At clock time 12.0 a wait of 0.5 seconds gives 12.5.
  until = (clock ? clock->time : 0.0) + w.seconds;
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  BeginWait(WaitKind::RealTime);
  until = (clock ? clock->unscaledTime : 0.0) + w.seconds;
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForPhysicsStep) {
  BeginWait(WaitKind::PhysicsStep);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  BeginWait(WaitKind::Condition);
  condition = std::move(w.condition);
  untilTrue = true;
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  BeginWait(WaitKind::Condition);
  condition = std::move(w.condition);
  untilTrue = false;
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  // Release empties the passed Routine, so its destructor cannot destroy the frame that this
  // promise now owns.
  Handle h = child.Release();
  if (h) {
    // Must be set before the child first runs, because its own waits read the clock.
    h.promise().clock = clock;
    h.promise().parent = Handle::from_promise(*this);
    this->child = h;
    wait = WaitKind::Child;
  }
  return ChildAwaiter{h};
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle) noexcept {
  // Run the child at once; control comes back to whoever resumed the parent when it waits.
  return child;
}

void Routine::ChildAwaiter::await_resume() noexcept {
  if (!child) return;
  Handle parent = child.promise().parent;
  if (parent) {
    // Unlinked before the destroy below, or the parent's promise would later destroy the same
    // frame again.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
  }
  child.destroy();
  child = {};
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  // A finished child hands control straight back to its parent.
  if (Handle parent = self.promise().parent) return parent;
  // With no parent, control returns to whoever resumed the routine, and the finished frame stays
  // suspended until its owner destroys it.
  return std::noop_coroutine();
}

}  // namespace lb
