#pragma once
// A sphere collider centred at `center` in the object's local space.
#include "platform/physics/Collider.h"

namespace lb {

class SphereCollider final : public Collider {
  LB_COMPONENT(SphereCollider)

 public:
  static void Reflect(ComponentTypeBuilder<SphereCollider>& b);

  Vector3 center;
  float radius = 0.5f;  // metres, scaled by the largest axis of the object's scale

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
  }
};

}  // namespace lb
