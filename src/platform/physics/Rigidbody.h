#pragma once
// A simulated body. The colliders on its object (and children without a Rigidbody of their
// own) form its shape; their placement relative to the body is taken when they join it.
//
// Settings are plain fields: write them at any time and the world applies them before the next
// physics step. `velocity` and `angularVelocity` are written back after every step, so a value
// written by gameplay replaces the simulated one at the next step. Forces of every mode are
// applied at the next step, after such a written velocity.
// A kinematic body is moved only by its transform or MovePosition / MoveRotation and pushes
// dynamic bodies out of its way.
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldLink.h"

namespace lb {

class Rigidbody final : public Component {
  LB_COMPONENT(Rigidbody)

 public:
  static void Reflect(ComponentTypeBuilder<Rigidbody>& b);

  float mass = 1.0f;          // kg, > 0 (smaller values are raised to 0.0001 with an error)
  float drag = 0.0f;          // 1/s, linear velocity decays as exp(-drag * t)
  float angularDrag = 0.05f;  // 1/s, the same for angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // shorthand for FreezeRotation in addition to `constraints`
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  Vector3 velocity;         // m/s, world space
  Vector3 angularVelocity;  // rad/s, world space

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A force at a world-space point: the linear part plus the torque about the body's origin.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

  // A sleeping body is not simulated until something touches it, a force or a velocity is
  // applied, or WakeUp is called.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Moves the body to the pose at the next physics step (kinematic bodies get the velocity that
  // implies, so dynamic bodies in the way are pushed). Dynamic bodies are placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  Vector3 position() const;
  Quaternion rotation() const;
  // Velocity of a world-space point fixed to the body, m/s.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  bool inWorld() const { return link_.slot >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  WorldLink link_;
  Vector3 pendingForce_;                  // N, summed until the next step
  Vector3 pendingTorque_;                 // N*m
  Vector3 pendingImpulse_;                // N*s
  Vector3 pendingTorqueImpulse_;          // N*m*s
  Vector3 pendingAngularAcceleration_;    // rad/s^2, mass ignored
  Vector3 pendingAngularVelocityChange_;  // rad/s
  bool hasMovePosition_ = false, hasMoveRotation_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
};

}  // namespace lb
