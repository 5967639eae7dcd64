#pragma once
// Base of every collider. A collider takes part in physics while it is enabled and its object is
// active: it joins the world in OnEnable and leaves in OnDisable (leaving sends trigger exits to
// whatever it was inside). Without a Rigidbody on its object or a parent it is static; moving
// its transform moves it in the world at the next physics step. Its object's layer decides which
// queries see it.
//
// The shape is set through setters (here and in each collider type): a collider in a world tells
// it when its shape, trigger flag or transform changes, and each physics step brings only those
// colliders up to date. Fields loaded through the type's field registry are meant for colliders
// not yet in a world (set-up from data); SetIsTrigger and the shape setters are the run-time way.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldLink.h"

namespace lb {

class Collider : public Component {
 public:
  Collider() = default;

  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and blocks nothing. May be changed at
  // run time; takes effect at the next physics step.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The Rigidbody this collider moves with (on its object or a parent), or null when static.
  // Kept until objects change (Engine::objectsVersion): asked every step, it costs a compare.
  Rigidbody* attachedRigidbody() const;
  // World-space bounding box; empty (zero extents at the object's position) when not in a world.
  Bounds bounds() const;
  // The point of this collider nearest to `position` (world space); `position` itself when it
  // is inside. Meshes answer with their nearest triangle point.
  Vector3 ClosestPoint(const Vector3& position) const;

  // The shape in local, unscaled space (called by the world).
  virtual ColliderShape Shape() const = 0;
  // True while the collider is in a physics world.
  bool inWorld() const { return link_.slot >= 0; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // For the character capsule, which registers differently.
  virtual bool IsCharacter() const { return false; }
  PhysicsWorld* world() const { return link_.world; }
  // Called by the shape setters: the world rebuilds this collider at the next physics step.
  void ShapeChanged();
  // Assigns `value` to a shape field and tells the world when it differs.
  template <class T>
  void SetShapeField(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ShapeChanged();
  }

  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  // Queues the collider for the next step's sync when its transform moves.
  // A copy (a cloned collider) belongs to no collider until its own registration sets `owner`.
  struct MoveWatch final : TransformListener {
    MoveWatch() = default;
    MoveWatch(const MoveWatch&) : TransformListener() {}
    MoveWatch& operator=(const MoveWatch&) { return *this; }
    Collider* owner = nullptr;
    void OnTransformChanged(Transform&) override;
  };
  WorldLink link_;
  MoveWatch moveWatch_;
  // attachedRigidbody as found at the engine's objectsVersion `version`; a copy starts unknown.
  struct BodyCache {
    BodyCache() = default;
    BodyCache(const BodyCache&) {}
    BodyCache& operator=(const BodyCache&) {
      known = false;
      return *this;
    }
    Rigidbody* body = nullptr;
    std::uint64_t version = 0;
    bool known = false;
  };
  mutable BodyCache bodyCache_;
};

}  // namespace lb
