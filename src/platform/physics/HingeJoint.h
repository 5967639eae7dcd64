#pragma once
// A hinge between this object's Rigidbody and `connectedBody` (or the world when null). The
// hinge turns about `axis` through `anchor`, both in this object's local space, taken when the
// joint connects (at the first physics step after it is enabled; changing `anchor`, `axis` or
// `connectedBody` reconnects it at the current pose). Angles are in degrees from the pose at
// connection, positive as Quaternion::AngleAxis(angle, axis) turns this body.
// Limits and motor settings are read every physics step.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldLink.h"

namespace lb {

class HingeJoint final : public Component {
  LB_COMPONENT(HingeJoint)

 public:
  static void Reflect(ComponentTypeBuilder<HingeJoint>& b);

  Ref<Rigidbody> connectedBody;  // empty: hinged to the world
  Vector3 anchor;
  Vector3 axis{1, 0, 0};
  bool useLimits = false;
  JointLimits limits;  // degrees, min <= 0 <= max for the closed pose to be reachable
  bool useMotor = false;
  JointMotor motor;

  // Current angle (degrees) and angular speed about the axis (degrees per second).
  float angle() const;
  float velocity() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  WorldLink link_;
};

}  // namespace lb
