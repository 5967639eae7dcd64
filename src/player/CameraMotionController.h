#pragma once
// The player's camera in the stalker's capture sequences: pushed down (the view drops to the
// floor, stays while she takes a dropped key, and gets up), the neck break (the view follows her
// hand, the snap, the head rolls to the floor, the death screen) and the last hit (the view sinks,
// the death screen). Also the shake of the view when a hit lands (none with reduced scares).
//
// Lives on the camera rig (the first child of the player's camera holder) and is told by message
// (player_msg::PlayFallDown, PlayNeckBreakAnimation, PlayFinalDeathAnimation, CameraShake); the
// player controller reads `bodyDisabled`. The two rest spots (`headPosAttachment`, the head
// lying after a push, and `headDropPoint`, where it comes to rest after the neck break) are made
// under the player root at creation when not authored. Seconds, metres, degrees.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class AudioSource;
class Camera;
}  // namespace lb

class PlayerController;
class MouseLook;

class CameraMotionController : public lb::Component {
  LB_COMPONENT(CameraMotionController)

 public:
  static constexpr float kFallDownSeconds = 0.6f;    // on the floor after a push
  static constexpr float kStealKeySeconds = 5.0f;    // on the floor while she takes the dropped key
  static constexpr float kShakeDegrees = 4.0f;       // a hit's kick of the view
  static constexpr float kFinalDeathSeconds = 4.0f;  // the last hit until the death screen

  lb::Ref<MouseLook> mouseLook;
  lb::Ref<PlayerController> playerController;
  lb::Ref<lb::AudioSource> source;
  lb::Ref<lb::GameObject> headDropPoint;
  lb::Ref<lb::GameObject> headPosAttachment;
  lb::Ref<lb::GameObject> shakePivot;  // kicked by a hit; its stabilizer settles it back
  bool bodyDisabled = false;
  bool layingDown = false;
  bool isFollowingObject = false;
  bool isFollowingPlayerHead = false;
  // Diagnostics: the sequences begun and the shakes shown.
  int fallsPlayed = 0, neckBreaksPlayed = 0, finalDeathsPlayed = 0, shakes = 0;

  static void Reflect(lb::ComponentTypeBuilder<CameraMotionController>& b);
  void Awake() override;
  void LateUpdate() override;

  void PlayFallDown();
  void PlayNeckBreakAnimation();
  void PlayFinalDeathAnimation();
  void CameraShake();
  void EnableBackTheBody() { bodyDisabled = false; }

 private:
  lb::Routine FallSequence();
  lb::Routine NeckBreakSequence();
  lb::Routine FinalDeathSequence();
  lb::Routine GlideToHeadDrop();
  lb::Camera* Camera() const;
  lb::GameObject* StalkerHand() const;
  void SetPlayerHeld(bool held);
  void ShowDeadPanel() const;

  lb::RoutineHandle sequence_;
  bool gliding_ = false;
};
