#pragma once
// A capsule collider: a cylinder with hemispherical caps along `direction` (0 x, 1 y, 2 z),
// `height` metres end to end (never less than twice the radius), centred at `center`.
#include "platform/physics/Collider.h"

namespace lb {

class CapsuleCollider final : public Collider {
  LB_COMPONENT(CapsuleCollider)

 public:
  static void Reflect(ComponentTypeBuilder<CapsuleCollider>& b);

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
};

}  // namespace lb
