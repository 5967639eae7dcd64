#pragma once
// A plank nailed across a jammed door: kinematic without gravity until the player's Use knocks it
// off (a free falling body pushed away from the camera, no longer interactable). The door counts
// its planks and unlocks when the last has fallen.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class AudioSource;
class Rigidbody;
}  // namespace lb

class DynamicObjectPlank : public lb::Component {
  LB_COMPONENT(DynamicObjectPlank)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DynamicObjectPlank>& b);

  float strenght = 1.0f;  // the plank is pushed towards the camera with strenght x 10 newtons
  std::string woodCrack;  // clip name

  lb::Ref<lb::Rigidbody> plankRB;
  lb::Ref<lb::GameObject> player;
  lb::Ref<lb::AudioSource> audioSource;

  void Awake() override;
  void UseObject();
};
