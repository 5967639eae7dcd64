#pragma once
// Her body's sounds: footsteps while the player knows she is about (a step each time a foot that
// was lifted comes down), a gasp when she settles at a stalk point in view of a player who knows
// of her, and the angry door kick. Steps play as one-shots on her own 3D source in the effects group.
//
// A foot counts as lifted while its shoe is more than `footUpHeight` metres above her feet (her
// root); it is put down when it drops back below.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MessageDef.h"
#include "platform/core/Object.h"
#include "stalker/VelmoraTypes.h"

namespace lb {
class AudioSource;
}  // namespace lb

class VelmoraController;
class VelmoraFacialControl;

namespace velmora_sounds_msg {
// The delayed half of PlayAngryDoorSound.
LB_MESSAGE(AngryDoorNow, void);
}  // namespace velmora_sounds_msg

class VelmoraSounds : public lb::Component {
  LB_COMPONENT(VelmoraSounds)

 public:
  static void Reflect(lb::ComponentTypeBuilder<VelmoraSounds>& b);

  lb::Ref<VelmoraController> controller;
  lb::Ref<lb::AudioSource> source;
  lb::Ref<VelmoraFacialControl> facialController;
  lb::Ref<lb::GameObject> footR;
  lb::Ref<lb::GameObject> footL;
  bool footRUp = false;
  bool footLUp = false;
  std::vector<std::string> stepSounds = {"Footstep_Floor_1", "Footstep_Floor_2", "Footstep_Floor_3", "Footstep_Floor_4",
                                         "Footstep_Floor_2"};
  std::string angryDoor = "DoorSlam";
  float footUpHeight = 0.1f;  // metres above her feet
  float timeBeforeLaughs = 0.0f;
  bool lastSurprise = false;

  int stepsPlayed() const { return steps_; }

  void PlayAngryDoorSound();
  void PlayRandomLaugh();
  void AngryDoorNow();

  void Awake() override;
  void Update() override;

 private:
  void StepFoot(lb::GameObject* foot, bool& up);
  int steps_ = 0;
};
