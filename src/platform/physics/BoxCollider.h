#pragma once
// A box collider centred at `center` in the object's local space.
#include "platform/physics/Collider.h"

namespace lb {

class BoxCollider final : public Collider {
  LB_COMPONENT(BoxCollider)

 public:
  static void Reflect(ComponentTypeBuilder<BoxCollider>& b);

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { SetShapeField(center_, center); }
  // Metres, before the object's scale.
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) { SetShapeField(size_, size); }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = center_;
    s.size = size_;
    return s;
  }

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

}  // namespace lb
