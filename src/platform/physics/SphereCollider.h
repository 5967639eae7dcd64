#pragma once
// A sphere collider centred at `center` in the object's local space.
#include "platform/physics/Collider.h"

namespace lb {

class SphereCollider final : public Collider {
  LB_COMPONENT(SphereCollider)

 public:
  static void Reflect(ComponentTypeBuilder<SphereCollider>& b);

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { SetShapeField(center_, center); }
  // Metres, scaled by the largest axis of the object's scale.
  float radius() const { return radius_; }
  void SetRadius(float radius) { SetShapeField(radius_, radius); }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace lb
