#pragma once
// Plays a clip on another object once, when an event bound in the scene calls Interact (a drawer
// knocked by a scare, a hatch): the clip at animationSpeed, and its sound at this position.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class InteractAnimation : public lb::Component {
  LB_COMPONENT(InteractAnimation)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InteractAnimation>& b);

  lb::Ref<lb::GameObject> AnimationObject;  // carries the clip player
  std::string Animation;                    // clip name
  float animationSpeed = 1.0f;
  std::string AnimationAudio;  // clip name, optional
  bool isInteracted = false;

  void Interact();
};
