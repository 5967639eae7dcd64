#pragma once
// A hinged or sliding piece of the building that the player and the stalker operate: room doors,
// drawers, locker doors, wall switches and levers. One Use toggles it between closed and open by
// playing a named clip of its animation player (interaction type Animation); locked doors and
// drawers open only with their key. Lives on the moving object itself ("... door", "locker",
// "... switch"); the clips rotate that object about its parent's frame, closed at local yaw 0.
//
// Names the logic relies on: a door's name contains "door", a locker door's is exactly "locker",
// a wall switch's contains "switch".
//
// The stalker side: VelmoraUseObject swings a door at double speed and marks the opening as a
// slam; the door tells her of uses within 30 m (AlertToPlayerPosition), of every open and close
// (TriggerDoorOpenCloseEvent) and calls her out of hiding when it is unlocked. The player cannot
// work a door while she is enraged within 3 m, nor pull a locker shut with her within 2 m.
//
// Physics-driven objects (interactType Mouse) are worked by DynamicObjectController instead: a door
// on its HingeJoint swung by the look, a drawer on its SliderJoint pushed and pulled, a valve turned
// while the valve bar fills. Here they keep their own books: open and close by angle, the drawer's
// event position, the valve's completion and its turn sounds.
//
// Files: DynamicObject.cpp (use, locks, events), DynamicObject_Lever.cpp (lever routines),
// DynamicObject_Physics.cpp (the Mouse objects).
#include <string>
#include <vector>

#include "building/DynamicObjectInterface.h"
#include "building/SceneNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "world/SceneCall.h"

namespace lb {
class Animation;
class HingeJoint;
class NavMeshObstacle;
class Rigidbody;
class SliderJoint;
}  // namespace lb

class InventoryInterface;

class DynamicObject : public DynamicObjectInterface {
  LB_COMPONENT(DynamicObject)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DynamicObject>& b);

  static constexpr float kAlertDistance = 30.0f;    // metres: door uses she hears
  static constexpr float kEnragedDoorGuard = 3.0f;  // metres: no door for the player
  static constexpr float kLockerCloseGuard = 2.0f;  // metres: no closing a locker
  static constexpr float kUnlockDelay = 0.1f;       // seconds from the key to the open swing
  static constexpr float kVelmoraClipSpeed = 2.0f;  // her forceful use

  // --- kind (dynamicType, useType, isOpened: DynamicObjectInterface) ---
  Type_Interact interactType = Type_Interact::Animation;
  Type_Key keyType = Type_Key::Script;

  // --- animation: open clips for the default and the other direction, close clips ---
  lb::Ref<lb::Animation> m_Animation;  // on this object when not set
  std::string useAnim, useAnim2, backUseAnim, backUseAnim2;
  std::string lockedAnim;  // a short rattle played when a locked use finds no key (optional)

  // --- events bound in the scene (levers) ---
  std::vector<SceneCall> InteractEvent;
  std::vector<SceneCall> DisabledEvent;

  // --- lock ---
  int keyID = -1;  // item database index of the key, -1 none
  bool hasKey = false;
  bool isLocked = false;
  bool FoundLocked = false;  // someone has tried it while locked
  bool onceUnlock = false;   // unlocked once: never asks again
  std::string customText;
  bool useJammedPlanks = false;
  std::vector<lb::Ref<lb::Rigidbody>> Planks;  // nailed over a jammed door

  lb::Ref<DynamicObject> attachedDoor;  // the other leaf of a double door

  // --- sounds (clip names, optional), played at the object's position ---
  std::string Open, Close, LockedTry, UnlockSound, LeverUpSound;
  float m_Volume = 1.0f;

  // --- state ---
  float Angle = 0.0f;  // door: world yaw, degrees; lever: its angle
  bool isUp = false;
  bool Hold = false;
  bool lockOnUp = false;
  bool isInvoked = false;
  bool isPlayed = false;
  bool loadDisabled = false;
  bool isHolding = false;
  bool isVelmoraSlam = false;

  // --- drawer carry: a loose body lying in a drawer rides along with it ---
  lb::Ref<lb::GameObject> collisionObject;
  lb::Ref<lb::GameObject> oldCollisionObjectParent;  // null: it was a root object

  // --- physics-driven (Mouse) objects ---
  lb::Ref<lb::HingeJoint> Joint;    // a door's hinge (on this object when not set)
  lb::Ref<lb::SliderJoint> Slider;  // a drawer's slide (on this object when not set)
  float defaultAngle = 0.0f;        // degrees: the door's world yaw when it starts
  float minCloseAngle = 0.0f, maxCloseAngle = 0.0f;
  lb::Vector2 minMaxMove{0.0f, 0.4f};  // metres: a drawer's slide limits
  bool reverseMove = false;
  float InteractPos = 0.3f;  // metres: a movable's event position
  std::vector<std::string> valveTurnSounds;
  float valveSoundAfter = 0.6f;  // seconds between turn sounds
  float valveTurnSpeed = 4.0f;   // degrees of roll per frame while turning
  float valveTurnTime = 3.0f;    // seconds from closed to done
  float rotateValue = 0.0f;      // 0..1, the valve's progress
  bool valveInvoked = false;
  bool turnSound = false;
  bool DebugAngle = false;
  float slide = 0.0f;      // metres: a drawer's slide now
  int valveSoundPick = 0;  // the previous turn sound (never picked twice in a row)
  // The turn sound to play next: one of `count` (>= 2) other than the previous pick.
  static int Range(int previous, int count, unsigned& seed);

  lb::Ref<lb::NavMeshObstacle> obstacle;  // a door's; carves only while the door stands open
  lb::Ref<InventoryInterface> inventory;  // the game manager's inventory, at start

  // --- operations ---
  void UseObject(bool otherWay);
  void VelmoraUseObject(bool otherWay);
  void TryUnlock(bool otherWay);
  bool CheckHasKey() const;
  void UnlockDoor();
  void LoadUnlock() { isLocked = false; }
  void ParseUseType(int value) { useType = static_cast<Type_Use>(value); }
  bool GetLockStatus() const { return useType == Type_Use::Locked || useType == Type_Use::Jammed; }
  bool CanLockType() const { return dynamicType == Type_Dynamic::Door || dynamicType == Type_Dynamic::Drawer; }
  bool GetJointType() const { return dynamicType == Type_Dynamic::Door || dynamicType == Type_Dynamic::Lever; }

  // Clip events.
  void DoorOpenEvent();
  void DoorCloseEvent();
  void SlamOpenDoorEvent();

  bool IsDoor() const;
  bool IsLocker() const { return gameObject().name() == scene_object::Locker; }
  // Local yaw about the parent's up axis, 0 to 360 degrees.
  float LocalYaw() const;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const lb::Collision& collision) override;
  void OnCollisionExit(const lb::Collision& collision) override;

 private:
  void LockedCheck(bool otherWay);
  bool AnimationBusy() const;
  void Toggle(bool otherWay, float clipSpeed, bool byStalker);
  void PlayClip(const std::string& clip, float speed);
  void PlaySound(const lb::AudioClipPtr& clip) const;
  void SetCarving(bool carve) const;
  void AlertIfNear() const;
  void DropKnockedOffPlanks();
  lb::Routine UnlockRoutine(bool otherWay);
  lb::Routine LeverSoundRoutine();
  lb::Routine LeverEventRoutine();
  void MouseStart();
  void MouseUpdate();
  void MouseDoor();
  void MouseValve();
  lb::Routine ValveSoundRoutine();
  unsigned valveSeed_ = 0;
  bool wasOpened_ = false;

  lb::AudioClipPtr openClip_, closeClip_, lockedTryClip_, unlockClip_, leverUpClip_;
  // A door's world yaw as of its transform's version yawVersion_.
  float yaw_ = 0.0f;
  unsigned yawVersion_ = 0;
  bool yawKnown_ = false;
};
