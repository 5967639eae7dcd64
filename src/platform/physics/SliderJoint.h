#pragma once
// A slider between this object's Rigidbody and `connectedBody` (or the world when null): the body
// moves only along `axis` (this object's local space, taken when the joint connects at the first
// physics step after it is enabled) and does not turn. `position` is metres along the axis from
// the pose at connection. Limits and the motor are read every physics step: the motor drives the
// body at `motor.targetVelocity` m/s with at most `motor.force` newtons.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldLink.h"

namespace lb {

class SliderJoint final : public Component {
  LB_COMPONENT(SliderJoint)

 public:
  static void Reflect(ComponentTypeBuilder<SliderJoint>& b);

  Ref<Rigidbody> connectedBody;  // empty: slides along the world
  Vector3 axis{0, 0, 1};
  bool useLimits = false;
  JointLimits limits;  // metres, min <= 0 <= max for the pose at connection to be reachable
  bool useMotor = false;
  JointMotor motor;  // m/s and newtons

  // Metres along the axis from the pose at connection (0 before it connects).
  float position() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  WorldLink link_;
};

}  // namespace lb
