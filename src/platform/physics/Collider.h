#pragma once
// Base of every collider. A collider takes part in physics while it is enabled and its object is
// active: it joins the world in OnEnable and leaves in OnDisable (leaving sends trigger exits to
// whatever it was inside). Without a Rigidbody on its object or a parent it is static; moving
// its transform moves it in the world at the next physics step. Its object's layer decides which
// queries see it.
#include "platform/core/Component.h"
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
  bool isTrigger = false;

  // The Rigidbody this collider moves with (on its object or a parent), or null when static.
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

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  WorldLink link_;
};

}  // namespace lb
