#pragma once
// The player's capsule: an upright capsule moved only by Move, which sweeps it through the
// world with collide-and-slide. It climbs steps up to `stepOffset`, walks slopes up to
// `slopeLimit` and slides down steeper ones, and reports which sides it touched. It is a
// collider like any other for queries and triggers (it counts as a moving body for triggers),
// dynamic bodies collide with it, and it pushes dynamic bodies it walks into.
//
// `height`, `radius` and `center` may change at run time (stances); the capsule is rebuilt at
// the next Move or physics step. Colliders on the controller's own object and its children
// never block it.
#include <vector>

#include "platform/physics/Collider.h"

namespace lb {

class CharacterController final : public Collider {
  LB_COMPONENT(CharacterController)

 public:
  static void Reflect(ComponentTypeBuilder<CharacterController>& b);
  CharacterController();

  float height = 2.0f;           // metres end to end, at least 2 * radius
  float radius = 0.5f;           // metres
  Vector3 center;                // capsule centre in the object's local space
  float slopeLimit = 45.0f;      // degrees; steeper ground is slid down
  float stepOffset = 0.3f;       // metres; taller obstacles block
  float skinWidth = 0.08f;       // metres; authored value, kept for gameplay reads (the sweep keeps a fixed 5 mm gap)
  float minMoveDistance = 0.0f;  // moves shorter than this are skipped (metres)
  // Largest mass pushed at full walking speed; heavier bodies get a proportionally smaller push.
  float pushMass = 20.0f;

  // Moves the capsule by `motion` (world metres) and returns the sides it touched. Calls
  // OnControllerColliderHit once per touched collider on this object's components, after the
  // move. A disabled controller does not move and returns None.
  CollisionFlags Move(const Vector3& motion);
  // Moves by `speed` m/s horizontally over the frame's delta time, with a fixed downward pull.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return collisionFlags_; }
  // Displacement of the last Move divided by the delta time it ran in, m/s.
  Vector3 velocity() const { return velocity_; }

  ColliderShape Shape() const override;

 protected:
  bool IsCharacter() const override { return true; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  CollisionFlags collisionFlags_ = CollisionFlags::None;
  Vector3 velocity_;
  std::vector<ControllerColliderHit> hits_;  // reused by every Move
};

}  // namespace lb
