#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

// Lets the arms or weapon lag behind fast turns. On the object it sways.
class DelayEffect : public lb::Component {
  LB_COMPONENT(DelayEffect)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DelayEffect>& b);
  float amount = 0.02f;
  float maxAmount = 0.03f;
  float smooth = 3.0f;
  lb::Vector3 def;
  bool isEnabled = false;
  void Start() override;
  void Update() override;
};
