#pragma once
// A box collider centred at `center` in the object's local space.
#include "platform/physics/Collider.h"

namespace lb {

class BoxCollider final : public Collider {
  LB_COMPONENT(BoxCollider)

 public:
  static void Reflect(ComponentTypeBuilder<BoxCollider>& b);

  Vector3 center;
  Vector3 size{1, 1, 1};  // metres, before the object's scale

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    s.center = center;
    s.size = size;
    return s;
  }
};

}  // namespace lb
