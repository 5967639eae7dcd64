#pragma once
// First-person movement on a character capsule: walk, run, crouch, prone, slopes, ladders, falls
// with damage, the camera height per stance and the landing tilt. Also the player's side of the
// encounters with the stalker (key in hand, grabbed, pushed down, neck broken, murdered).
//
// Lives on the player root beside HealthManager and Footsteps. Reads the touch-input axes
// "Horizontal" / "Vertical", the buttons "Sprint" (held) and "Crouch" (released) and the key in
// ZoomKey. Units: metres, seconds, degrees. Stance `state`: 0 standing, 1 crouched, 2 prone.
//
// The stalker's code reads the public runtime state every physics step; references to systems
// that are not in the scene (stalker, item switcher, camera motion controller, inventory) are
// nullable and the matching steps are skipped. The stalker ("VelmoraController") and the capture
// sequence player on the rig ("CameraMotionController") are found by their type names and told
// what happens by message, so the encounters play their sequences once those are in the scene.
#include <string>

#include "interfaces/ItemSwitcherInterface.h"
#include "interfaces/PlayerInterface.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Animation;
class Animator;
class AudioSource;
class CharacterController;
class Camera;
class TextMesh;
}  // namespace lb

class AIRoom;
class AIInteractibleObject;
class CustomTag;
class Footsteps;
class HealthManager;
class InputController;
class MouseLook;
class ScriptManager;

class PlayerController : public PlayerInterface {
  LB_COMPONENT(PlayerController)

 public:
  static void Reflect(lb::ComponentTypeBuilder<PlayerController>& b);

  // --- tuning (metres per second unless noted) ---
  float walkSpeed = 4.0f;
  float runSpeed = 7.0f;
  float crouchSpeed = 2.0f;  // also standing speed while ZoomKey is held
  float proneSpeed = 1.0f;
  float inWaterSpeed = 2.0f;
  float climbSpeed = 1.5f;
  float climbRate = 0.5f;   // seconds between ladder sounds
  int transitionSpeed = 3;  // camera holder height change, metres per second
  float baseGravity = 24.0f;
  float gravity = 24.0f;
  float fallDamageMultiplier = 5.0f;  // damage per metre of the whole fall once over the threshold
  float standFallTreshold = 8.0f;     // metres, standing or crouched
  float crouchFallTreshold = 4.0f;    // metres, prone
  float slideLimit = 45.0f;           // degrees; start-up replaces it by the capsule's slope limit - 0.2
  float slideSpeed = 8.0f;
  float antiBumpFactor = 0.75f;
  bool airControl = false;
  float camNormalHeight = 0.9f;
  float camCrouchHeight = 0.1f;
  float camProneHeight = -0.4f;
  float rayDistance = 0.0f;  // set at start-up: capsule height * 0.5 + 1.1
  float climbDownThreshold = -0.4f;
  float adjustAnimSpeed = 7.0f;
  float runAnimSpeed = 1.0f;
  float walkAnimSpeed = 1.0f;
  lb::KeyCode ZoomKey = lb::KeyCode::Mouse1;

  std::string runAnimation = "CameraRun";
  std::string walkAnimation = "CameraWalk";
  std::string idleAnimation = "CameraIdle";
  std::string armsRunAnimation = "ArmsRun";
  std::string armsWalkAnimation = "ArmsWalk";
  std::string armsIdleAnimation = "ArmsIdle";

  // --- references (nullable; the rig factory wires them) ---
  lb::Ref<lb::CharacterController> controller;
  lb::Ref<ScriptManager> scriptManager;
  lb::Ref<InputController> inputManager;
  lb::Ref<HealthManager> hm;
  lb::Ref<Footsteps> footsteps;
  lb::Ref<lb::GameObject> cameraGO;        // camera holder whose local height follows the stance
  lb::Ref<lb::GameObject> fallEffect;      // tilted by landings
  lb::Ref<lb::GameObject> fallEffectWeap;  // tilted with fallEffect
  lb::Ref<lb::GameObject> fpsKeyObj;       // key model shown in hand
  lb::Ref<lb::TextMesh> keyCode;           // label on the key model: the key's name
  lb::Ref<lb::AudioSource> aSource;        // must be silent before a ladder sound plays
  // Camera bob and arms clip players (idle / walk / run clips named above), and the body's state
  // machine with the float "speed", the bool "crouching" and layer 1 for the key-in-hand pose.
  lb::Ref<lb::Animation> cameraAnimations;
  lb::Ref<lb::Animation> armsAnimations;
  lb::Ref<lb::Animator> playerAnimModel;
  // The held-item switcher (from the script manager at start-up); told "Ladder" on and off.
  lb::Ref<ItemSwitcherInterface> switcher;
  lb::Ref<lb::GameObject> waterFoam;                       // foam template
  lb::Ref<lb::GameObject> emiter;                          // live foam instance, created by PlayerInWater
  lb::LayerMask checkDistanceMask = lb::LayerMask::All();  // layers that block standing up

  // --- runtime state (state, run, velMagnitude, isInLocker, attacked, fellDown, hasKeyInHand,
  // currentRoom, currentLocker: PlayerInterface) ---
  bool controllable = false;
  bool grounded = false;
  bool canRun = true;
  float speed = 0.0f;
  float inputX = 0.0f;
  float inputY = 0.0f;
  lb::Vector3 moveDirection;
  bool sliding = false;
  bool falling = false;
  float highestPoint = 0.0f;
  float fallDistance = 0.0f;
  float fallingDamageThreshold = 0.0f;
  lb::Vector3 currentPosition;
  lb::Vector3 lastPosition;
  bool onLadder = false;
  bool useLadder = true;
  lb::Vector3 climbDirection = lb::Vector3::up();
  lb::Vector3 lateralMove;
  lb::Vector3 ladderMovement;
  float playTime = 0.0f;
  bool isCrawling = false;
  int currentKeyIdInHand = -1;
  std::string keyNameInHand;  // label shown on the key model
  lb::KeyCode ForwardKey = lb::KeyCode::None;
  lb::KeyCode BackwardKey = lb::KeyCode::None;
  lb::KeyCode LeftKey = lb::KeyCode::None;
  lb::KeyCode RightKey = lb::KeyCode::None;
  lb::KeyCode JumpKey = lb::KeyCode::None;
  lb::KeyCode RunKey = lb::KeyCode::None;
  lb::KeyCode CrouchKey = lb::KeyCode::None;

  // --- operations ---
  float GetHealth() const override;
  float checkHealth() const { return GetHealth(); }
  void BeingAttacked();
  // `fallDownType` is accepted for the callers' sake and not used.
  void StartFallDown(int fallDownType);
  void GetsNeckBroken();
  void GetsMurdered();
  // A turn about the vertical axis from the player toward `position`.
  lb::Quaternion RotateTowardsVelmora(const lb::Vector3& position) const;
  // Crouched, looking at her (within 55 degrees of her) and looking up steeply (the look's local
  // pitch strictly between 295 and 340 degrees).
  // Crouched, facing her (his body within 55 degrees of the line to her) and looking up steeply
  // (the look's local pitch strictly between 295 and 340 degrees).
  bool CheckPervertPosition() const override;
  // Degrees between the object's forward and the direction from the object to the player.
  float GetAngleBetweenPlayerandObject(const lb::GameObject& interactObject) const;
  void HoldKey(int keyId, const std::string& keyName) override;
  void DropKey(int keyId);
  void RemoveKeyFromHand() override;
  // The floor tag under the player (last one the footsteps saw), or null.
  CustomTag* GetFloorTag() const override;
  // Water surface at world height `top`: creates the foam on the first call, then follows the player.
  void PlayerInWater(float top);
  // Head room above the capsule bottom in metres; 3 when nothing is within 10 m.
  float CheckDistance() const;
  void ApplyFallingDamage(float distance);
  // The stalker's object (published by her controller), or null while she is not in the scene.
  lb::GameObject* Stalker() const;
  // Tells the capture-sequence player somewhere in this player's rig (nothing while it is absent).
  void TellRig(const lb::MessageDef<void>& message) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void OnTriggerStay(lb::Collider& other) override;
  void OnTriggerEnter(lb::Collider& other) override;
  void OnTriggerExit(lb::Collider& other) override;
  void OnControllerColliderHit(const lb::ControllerColliderHit& hit) override;

 private:
  void MirrorBindings();
  void LadderStep(float dt);
  void GroundedStep(float g);
  void AirborneStep();
  void UpdateClips();
  void BodyParameters();
  void CrossFadeClips(const std::string& camera, const std::string& arms) const;
  void TellSwitcherLadder(bool on) const;
  void StanceButton();
  void ApplyStanceShape(float dt);
  void MoveCapsule(const lb::Vector3& motion);
  bool InWater() const;
  bool ZoomHeld() const;
  lb::Camera* MainCamera() const;
  MouseLook* Look() const;
  // The look turns to her head (her root without one); nothing while she is absent.
  void LookAtStalkerHead() const;
  void SetFieldOfView(float fov) const;
  void SetColliderEnabled(bool on) const;
  lb::Routine FallCamera(lb::Vector3 angles, float duration);
  lb::Routine Grabbed();
  lb::Routine FallDownRoutine();
  lb::Routine MurderRoutine();
  lb::Json DumpState() const;
};
