#pragma once
// Returns a kicked transform (a weapon's recoil, the view's landing tilt) to rest: after every
// frame's updates its local rotation turns toward identity by spherical interpolation with the
// factor frame time × `returnSpeed`.
#include "platform/core/GameObject.h"

class StabilizeKickback : public lb::Component {
  LB_COMPONENT(StabilizeKickback)

 public:
  static void Reflect(lb::ComponentTypeBuilder<StabilizeKickback>& b);

  lb::Transform* myTransform = nullptr;  // the kicked transform; this object's own when unset
  float returnSpeed = 2.0f;

  void Awake() override;
  void LateUpdate() override;
};
