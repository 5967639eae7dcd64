#pragma once
// A one-shot scare volume: the first time the player's capsule enters it, its animation plays, its
// sound plays at the player's camera and the screen effects scare him (JumpscareEffects). It never
// fires again in the same game, however often he comes back.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class Animation;
}

class JumpscareEffects;

class Jumpscare : public lb::Component {
  LB_COMPONENT(Jumpscare)

 public:
  lb::Ref<JumpscareEffects> effects;  // found at start on the player's rig when not wired
  lb::Ref<lb::Animation> AnimationObject;
  std::string AnimationSound = "JumpScare";  // a clip of the audio library
  float SoundVolume = 0.5f;
  float ScareLevelSec = 33.0f;  // seconds of loud breathing
  bool isPlayed = false;

  static void Reflect(lb::ComponentTypeBuilder<Jumpscare>& b);
  void Start() override;
  void OnTriggerEnter(lb::Collider& other) override;
};
