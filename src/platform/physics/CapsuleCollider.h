#pragma once
// A capsule collider: a cylinder with hemispherical caps along `direction` (0 x, 1 y, 2 z),
// `height` metres end to end (never less than twice the radius), centred at `center`.
#include "platform/physics/Collider.h"

namespace lb {

class CapsuleCollider final : public Collider {
  LB_COMPONENT(CapsuleCollider)

 public:
  static void Reflect(ComponentTypeBuilder<CapsuleCollider>& b);

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { SetShapeField(center_, center); }
  float radius() const { return radius_; }
  void SetRadius(float radius) { SetShapeField(radius_, radius); }
  float height() const { return height_; }
  void SetHeight(float height) { SetShapeField(height_, height); }
  int direction() const { return direction_; }
  void SetDirection(int direction) { SetShapeField(direction_, direction); }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace lb
