#pragma once
// Plain value types of the physics service: query results, contact records, flags and modes.
// Nothing here includes Bullet; gameplay code sees only these and the components.
#include <cstdint>

#include "platform/core/Vector3.h"

namespace lb {

class Collider;
class Rigidbody;
class CharacterController;
class GameObject;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers
// (off by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How AddForce / AddTorque interpret their argument:
//   Force           newtons, scaled by the step length and divided by mass
//   Acceleration    m/s^2, scaled by the step length, mass ignored
//   Impulse         N*s, divided by mass, applied at once
//   VelocityChange  m/s, applied at once, mass ignored
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, Continuous };

// Which sides of the character capsule the last Move touched.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) { return (flags & bit) != CollisionFlags::None; }

// Per-axis freezing of a rigid body (world axes). Combine with |.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints c, RigidbodyConstraints bit) {
  return (static_cast<unsigned>(c) & static_cast<unsigned>(bit)) != 0;
}

// Axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
};

// One query hit. `collider` is valid until the end of the frame in which the query ran.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;  // metres along the query from its origin

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

// A contact between two non-trigger colliders, seen from the receiving object: `collider` is
// the other object's collider, `thisCollider` the receiver's own.
struct Collision {
  Collider* collider = nullptr;
  Collider* thisCollider = nullptr;
  Vector3 point;             // a contact point in world space
  Vector3 normal;            // pointing from the other collider towards the receiver
  Vector3 relativeVelocity;  // receiver's velocity minus the other's, m/s
  float impulse = 0.0f;      // applied normal impulse summed over the contact points, N*s

  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;
};

// One touched collider during CharacterController::Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point;            // world-space contact point
  Vector3 normal;           // surface normal at the point, facing the capsule
  Vector3 moveDirection;    // direction of the whole Move call (unit, zero for an empty move)
  float moveLength = 0.0f;  // length of the whole Move call, metres

  GameObject& gameObject() const;
  Transform& transform() const;
  Rigidbody* rigidbody() const;
};

// Hinge limits in degrees relative to the pose at which the joint was connected.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
};

// Hinge motor: drives the hinge towards targetVelocity (degrees per second) with at most
// `force` (N*m) of torque.
struct JointMotor {
  float targetVelocity = 0.0f;
  float force = 0.0f;
};

}  // namespace lb
