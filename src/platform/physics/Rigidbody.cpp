/*
 * Collects what gameplay asks of a body and leaves the simulation to the physics world. Forces and
 * target poses are stored in pending members, where they wait for a step. Sleep state and point
 * velocity go straight to the world through the link, which is set while the body is registered
 * between OnEnable and OnDisable. Without a world, the sleep calls do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

void Rigidbody::Reflect(ComponentTypeBuilder<Rigidbody>& b) {
  b.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Field("constraints", &Rigidbody::constraints)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity);
}

void Rigidbody::OnEnable() { engine().Get<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // The mass at the time of the call is used, so a later change does not rescale what is
      // stored: 3 m/s^2 on 2 kg adds 6 N.
      pendingForce_ += force * mass;
      break;
    case ForceMode::Impulse:
      pendingImpulse_ += force;
      break;
    case ForceMode::VelocityChange:
      pendingImpulse_ += force * mass;
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      // Turning this into a torque takes the inertia, not the mass, so the mass-free modes keep
      // sums of their own.
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      pendingTorqueImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingAngularVelocityChange_ += torque;
      break;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode) {
  AddForce(force, mode);
  // The lever arm starts at the transform's position. A force of (0, 0, 10) applied 1 m along x
  // gives (0, -10, 0).
  const Vector3 torque = Vector3::Cross(point - transform().position(), force);
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      // AddTorque is not used here, because in this mode it would take the value as an angular
      // acceleration. The lever arm acts on force * mass, so the torque scales likewise.
      pendingTorque_ += torque * mass;
      break;
    case ForceMode::Impulse:
      pendingTorqueImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      pendingTorqueImpulse_ += torque * mass;
      break;
  }
}

void Rigidbody::Sleep() {
  if (link_.world) link_.world->SleepBody(*this, true);
}

void Rigidbody::WakeUp() {
  if (link_.world) link_.world->SleepBody(*this, false);
}

bool Rigidbody::IsSleeping() const { return link_.world && link_.world->BodySleeping(*this); }

// A second call before the step replaces the first target. Position and rotation have separate
// flags, so either can be set alone.
void Rigidbody::MovePosition(const Vector3& p) {
  movePosition_ = p;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRotation_ = q.normalized();
  hasMoveRotation_ = true;
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Without a world the spin is left out and each point gets the plain linear velocity.
  return link_.world ? link_.world->BodyPointVelocity(*this, worldPoint) : velocity;
}

}  // namespace lb
