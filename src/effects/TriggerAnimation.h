#pragma once
// Once, when the player (tag "Player") enters: plays the default clip of `AnimationObject`'s
// animation player and `AnimationSound` at that object's position at `Volume`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

class TriggerAnimation : public lb::Component {
  LB_COMPONENT(TriggerAnimation)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TriggerAnimation>& b);

  lb::Ref<lb::GameObject> AnimationObject;
  std::string AnimationSound;  // clip name, optional
  float Volume = 0.5f;         // 0..1
  bool isPlayed = false;

  void OnTriggerEnter(lb::Collider& other) override;
};
