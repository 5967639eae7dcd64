/*
 * Waits on two doors with one shared timer, then frees the head and pushes it in a direction that
 * depends on which door is open.
 */
#include "world/ApplyForceHead.h"

#include "platform/core/Engine.h"

void ApplyForceHead::Reflect(lb::ComponentTypeBuilder<ApplyForceHead>& b) {
  b.Field("interaction", &ApplyForceHead::interaction);
  b.Field("interaction2", &ApplyForceHead::interaction2);
  b.Field("body", &ApplyForceHead::body);
}

void ApplyForceHead::Start() {
  if (!body) body = gameObject().GetComponent<lb::Rigidbody>();
}

void ApplyForceHead::FixedUpdate() {
  const bool first = interaction && interaction->isOpened;
  // When both are open, interaction takes precedence. The choice is made again each step, so the
  // state at release sets the direction.
  const bool second = !first && interaction2 && interaction2->isOpened;
  if (!first && !second) return;
  timer += engine().time().fixedDeltaTime;
  if (timer <= kDelay) return;
  Release(first ? -transform().right() * kSideForce : transform().forward() * kFrontForce);
}

void ApplyForceHead::Release(const lb::Vector3& force) {
  // Cleared before the body check, so without a body the release is still spent.
  interaction = nullptr;
  interaction2 = nullptr;
  if (!body) return;
  body->isKinematic = false;
  body->useGravity = true;
  body->WakeUp();
  body->AddForce(force);
}
