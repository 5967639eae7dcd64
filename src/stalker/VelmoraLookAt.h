#pragma once
// Her look-at: turns her head bone (through her animator's look-at) towards a target object
// while switched on. The controller chooses the target (the player's head, or the look-around
// target her idle glances move) and switches it on and off.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class Animator;
}

class VelmoraLookAt : public lb::Component {
  LB_COMPONENT(VelmoraLookAt)

 public:
  lb::Ref<lb::Animator> animator;
  lb::Ref<lb::GameObject> target;
  bool ikActive = false;
  float weight = 1.0f;  // 0..1 when on

  // Hands the target's position to the animator each frame (before the animation step).
  void Update() override;
};
