#pragma once
// An object with a set lifetime: at start-up it is scheduled for destruction `destroyAfter`
// seconds of game time later.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class DestroyAfter : public lb::Component {
  LB_COMPONENT(DestroyAfter)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DestroyAfter>& b);

  float destroyAfter = 0.0f;  // seconds, authored

  void Start() override;
};
