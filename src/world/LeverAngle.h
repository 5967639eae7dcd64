#pragma once
// The companion of a hinge lever: at start its collider stops colliding with the colliders of
// `IgnoreColliders` (the box it is mounted in, which it would otherwise jam against), and every
// frame its body is kinematic exactly while `hold` is set. With `DebugEulerAngle` it logs its x
// angle every frame. On the lever's own object, beside its DynamicObject and HingeJoint.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

class LeverAngle : public lb::Component {
  LB_COMPONENT(LeverAngle)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LeverAngle>& b);

  std::vector<lb::Ref<lb::GameObject>> IgnoreColliders;
  bool DebugEulerAngle = false;
  bool hold = false;

  void Start() override;
  void Update() override;
};
