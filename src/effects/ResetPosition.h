#pragma once
// A prop that cannot be lost: every frame, once it is `distanceToReset` metres or more from where
// it stood at start-up (fallen through a gap, thrown out of the level), it is put back there.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Vector3.h"

class ResetPosition : public lb::Component {
  LB_COMPONENT(ResetPosition)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ResetPosition>& b);

  float distanceToReset = 20.0f;  // metres, authored
  lb::Vector3 startPosition;
  int resets = 0;  // times it was put back

  void Start() override;
  void Update() override;
};
