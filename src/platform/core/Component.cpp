/*
 * Forwards a component's requests to the engine, which it reaches through its game object.
 * Routines and timed calls are handed over together with the component they belong to. Apart from
 * the enabled state, these methods dereference the game object unchecked, so they need an attached
 * component and cannot be used in a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lb {

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const Time& Component::time() const { return gameObject_->engine().time(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment, and on templates, only the flag is recorded.
  if (!gameObject_ || gameObject_->isTemplate()) return;
  if (enabled) {
    // Under an inactive object enabling stops at the flag, while disabling is passed on whatever
    // the object's state.
    if (gameObject_->activeInHierarchy()) engine().EnableComponent(*this);
  } else {
    engine().DisableComponent(*this);
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { engine().StopRoutine(handle); }
void Component::StopAllCoroutines() { engine().StopRoutines(*this); }

void Component::Invoke(std::string_view method, float delaySeconds) {
  engine().AddInvoke(*this, method, delaySeconds, 0.0f);
}
void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  engine().AddInvoke(*this, method, delaySeconds, repeatSeconds);
}
void Component::CancelInvoke() { engine().CancelInvokes(*this, std::nullopt); }
void Component::CancelInvoke(std::string_view method) { engine().CancelInvokes(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return engine().IsInvoking(*this, method); }

}  // namespace lb
