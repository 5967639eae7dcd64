/*
 * Remembers the starting position and compares the distance to it in Update, moving the object
 * back once the limit is reached.
 */
#include "effects/ResetPosition.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void ResetPosition::Reflect(lb::ComponentTypeBuilder<ResetPosition>& b) {
  b.Field("distanceToReset", &ResetPosition::distanceToReset);
}

void ResetPosition::Start() { startPosition = transform().position(); }

void ResetPosition::Update() {
  if (lb::Vector3::Distance(transform().position(), startPosition) < distanceToReset) return;
  transform().SetPosition(startPosition);
  // With its velocities kept, a body that fell would go on falling at the same speed from the
  // start position.
  if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) {
    body->velocity = lb::Vector3::zero();
    body->angularVelocity = lb::Vector3::zero();
  }
  ++resets;
}
