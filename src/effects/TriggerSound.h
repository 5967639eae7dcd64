#pragma once
// A one-time scare sound: when the player's body ("_FPSPlayer") enters, the volume's own collider
// is switched off for good and `m_Sound` plays at the volume's position.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class TriggerSound : public lb::Component {
  LB_COMPONENT(TriggerSound)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TriggerSound>& b);

  std::string m_Sound;  // clip name; empty plays nothing
  bool fired = false;   // for the state dump

  void OnTriggerEnter(lb::Collider& other) override;
};
