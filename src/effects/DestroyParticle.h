#pragma once
// A short-lived effect (a splash, a puff): its object destroys itself `destroyAfter` seconds of
// game time after start-up.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class DestroyParticle : public lb::Component {
  LB_COMPONENT(DestroyParticle)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DestroyParticle>& b);

  float destroyAfter = 1.0f;  // seconds

  void Start() override;
};
