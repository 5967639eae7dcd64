#pragma once
// Floor tracking and footstep sounds. On every capsule contact it follows the floor underfoot: its
// CustomTag tells the player controller the current room and locker (which the stalker reads), and
// sets each room's playerInRoom. It also plays footsteps chosen by the surface's scene tag at a
// rhythm per gait (walk, run, crouch, water), landing and ladder sounds, and manages the water foam.
// Lives on the player root beside PlayerController.
#include <random>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace lb {
class AudioSource;
class CharacterController;
}  // namespace lb

class CustomTag;
class PlayerController;

// One surface entry: the scene tag it answers ("Floor", "Water", ...) and its clip names.
struct footsteps {
  std::string groundTag;
  std::vector<std::string> footstep;
};

class Footsteps : public lb::Component {
  LB_COMPONENT(Footsteps)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Footsteps>& b);

  lb::Ref<lb::AudioSource> soundsGO;
  lb::Ref<lb::CharacterController> controller;
  lb::Ref<PlayerController> playerController;
  std::mt19937 rand;
  std::vector<footsteps> m_Footsteps;  // element 1 also supplies the ladder sounds
  float audioVolumeCrouch = 0.1f;
  float audioVolumeWalk = 0.2f;
  float audioVolumeRun = 0.3f;
  float audioVolumeWater = 0.3f;
  float stepLengthWalk = 0.75f;
  float stepLengthRun = 0.3f;
  float stepLengthCrouch = 0.75f;
  bool realStepWalk = false;
  bool realStepRun = false;
  bool realStepCrouch = false;
  float extraWalkLenght = 0.0f;
  float extraRunLenght = 0.0f;
  float extraCrouchLenght = 0.0f;
  std::string WaterFootstepTag = scene_tag::Water;
  bool step = true;
  std::string curMat;
  float speed = 0.0f;
  bool inWater = false;
  bool isRemovingFoam = false;
  lb::Ref<CustomTag> lastFloorTag;
  lb::Ref<lb::GameObject> lastFloor;

  void JumpLand();
  void PlayLadderSound();
  // A water volume's report: in the water (false on a ladder, and the player stands) or out.
  void FootstepsInWater(bool inside);
  // soundsGO is playing a clip (a ladder sound waits for silence).
  bool soundPlaying() const;
  // The floor-tracking and step logic of one contact; OnControllerColliderHit forwards here.
  void OnFloorContact(lb::GameObject& hit, const lb::Vector3& normal);
  // Number of footstep clips started so far (all gaits), for the debug overlay and tests.
  int stepsPlayed() const { return stepsPlayed_; }
  const std::string& lastClip() const { return lastClip_; }

  void Awake() override;
  void OnControllerColliderHit(const lb::ControllerColliderHit& hit) override;

 private:
  struct Gait {
    float volume;
    float stepLength;
    bool realStep;
    float extra;
  };
  void TrackFloor(lb::GameObject& hit);
  void EnterTag(CustomTag& tag);
  void LeaveRooms();
  void PlayClip(const footsteps& entry, float volume);
  lb::Routine StepRoutine(Gait gait);
  lb::Routine WaterRoutine();
  lb::Routine JumpLandRoutine();
  lb::Routine RemoveFoam();

  int stepsPlayed_ = 0;
  std::string lastClip_;
};
