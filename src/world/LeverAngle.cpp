/*
 * Sets up a lever's collision exceptions once at start, then drives its rigid body from a flag
 * each frame.
 */
#include "world/LeverAngle.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

void LeverAngle::Reflect(lb::ComponentTypeBuilder<LeverAngle>& b) {
  b.Field("IgnoreColliders", &LeverAngle::IgnoreColliders);
  b.Field("DebugEulerAngle", &LeverAngle::DebugEulerAngle);
  b.Field("hold", &LeverAngle::hold);
}

void LeverAngle::Start() {
  auto* own = gameObject().GetComponent<lb::Collider>();
  if (!own) return;
  auto& physics = engine().Get<lb::PhysicsWorld>();
  // The exceptions are per pair, so the lever still collides with everything else; unset entries
  // and objects without a collider are skipped.
  for (const lb::Ref<lb::GameObject>& other : IgnoreColliders) {
    if (!other) continue;
    if (auto* collider = other->GetComponent<lb::Collider>()) physics.IgnoreCollision(*own, *collider);
  }
}

void LeverAngle::Update() {
  // Rewritten every frame, so a kinematic state set elsewhere lasts only until the next Update.
  if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) body->isKinematic = hold;
  if (DebugEulerAngle)
    lb::Log::Info(gameObject().name() + " x angle " + std::to_string(transform().localEulerAngles().x));
}
