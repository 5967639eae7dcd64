#pragma once
// A one-time reaction of the volume's own object: when the player's body ("_FPSPlayer") enters,
// its collider goes off, its default animation clip plays and `m_Sound` plays at its position.
// A missing sound is logged with the object's name.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class TriggerAnimSound : public lb::Component {
  LB_COMPONENT(TriggerAnimSound)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TriggerAnimSound>& b);

  std::string m_Sound;  // clip name
  bool fired = false;   // for the state dump

  void OnTriggerEnter(lb::Collider& other) override;
};
