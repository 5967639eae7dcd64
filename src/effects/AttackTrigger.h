#pragma once
// A volume that knows whether the player's capsule stands inside it (within her reach). Nothing of
// hers reads it yet; it is kept for scenes that want to ask. While `Enabled` is off it reads false.
#include "platform/core/Component.h"

class AttackTrigger : public lb::Component {
  LB_COMPONENT(AttackTrigger)

 public:
  bool PlayerInTrigger = false;
  bool Enabled = true;

  static void Reflect(lb::ComponentTypeBuilder<AttackTrigger>& b);
  void Update() override;
  void OnTriggerStay(lb::Collider& other) override;
  void OnTriggerExit(lb::Collider& other) override;
};
