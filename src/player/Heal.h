#pragma once
// A health pickup. Using it (the interaction ray's UseObject) heals the player by HealAmout; the
// pickup is used up unless the player was already at maximum health, in which case the health
// manager shows its warning and the pickup stays where it is.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class HealthManager;

class Heal : public lb::Component {
  LB_COMPONENT(Heal)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Heal>& b);

  float HealAmout = 25.0f;  // health points restored per use
  std::string HealSound;    // clip name, optional; played where the pickup lay, at volume 1
  // The player's health manager; found at start-up on the root of the main camera's hierarchy.
  lb::Ref<HealthManager> hm;

  void UseObject();

  void Start() override;
};
