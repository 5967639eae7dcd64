/*
 * Exposes the character capsule's settings and turns movement requests into sweeps made by the
 * physics world. SimpleMove builds a displacement from a speed and gives it to Move, which passes
 * it to the world's MoveCharacter. SimpleMove then answers from the stored collision flags.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

void CharacterController::Reflect(ComponentTypeBuilder<CharacterController>& b) {
  b.Field("isTrigger", static_cast<bool CharacterController::*>(&CharacterController::isTrigger))
      .Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("center", &CharacterController::center)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance)
      .Field("pushMass", &CharacterController::pushMass);
}

CharacterController::CharacterController() { hits_.reserve(16); }

ColliderShape CharacterController::Shape() const {
  ColliderShape s;
  s.kind = ColliderShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  // A height of 0.5 with radius 0.5 becomes 1.0, which leaves just the two caps.
  s.height = height < 2.0f * radius ? 2.0f * radius : height;
  s.direction = 1;
  return s;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!inWorld()) {
    Log::Warning("CharacterController.Move called on an inactive controller (" + gameObject().name() + ")");
    return CollisionFlags::None;
  }
  // A skipped move reports the flags of the last one. At the default of 0 even an empty motion
  // goes through.
  if (motion.sqrMagnitude() < minMoveDistance * minMoveDistance) return collisionFlags_;
  return world()->MoveCharacter(*this, motion);
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = time().deltaTime();
  // The pull is a constant 9.81 m/s, so falling does not speed up.
  Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vector3(0.0f, -9.81f * dt, 0.0f));
  return isGrounded();
}

}  // namespace lb
