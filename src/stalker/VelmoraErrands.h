#pragma once
// Her errands: how she works the building on her hunt. She counts to ten at the start, opens and
// closes the doors on her way (and learns which rooms are locked), turns off the lights of a room
// the player hides in, checks the lockers the player hides in (more boldly each time he hides in
// the same room), cuts the power and lurks in the dark storage room, and carries off a key the
// player dropped, lays it in another room and guards it from a locker there.
//
// Lives on her root beside VelmoraController and installs itself as her `errands` at creation
// (the default hooks come back when it goes), and as her `errandStates`: the state table
// (VelmoraStates.h) runs the handler of an errand state every physics step; every state change goes through her
// ChangeState with a reason a player can read. The storage room and its power switch come from the key director
// (DirectorInterface) when it is in the scene, else from the room named "Storage" and the power switch
// standing in it. A room without the lockers, key spots or lurking spots an errand needs logs one
// error and the errand falls back (she lurks instead of hiding, or goes back to searching).
//
// Files (one class, split by concern):
//   VelmoraErrands.cpp          lifecycle, the interaction starts, the state table, the dump
//   VelmoraErrands_Doors.cpp    doors, light switches and the power lever (InteractingWithDoor,
//                               InteractingWithSwitch, ShutDownPower) and the use countdown
//   VelmoraErrands_Lockers.cpp  LockerCheckUp, AroundLocker, LookInsideLocker, HideInsideLocker
//   VelmoraErrands_Trips.cpp    MoveToLocation (the errands' walk), HideTheKey, WaitInsideRoom
//   VelmoraErrands_Count.cpp    CountingTen
// Units: metres, seconds. Nothing here allocates per step except the log lines of a transition.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "stalker/VelmoraHooks.h"
#include "stalker/VelmoraTypes.h"

class AIInteractibleObject;
class AIRoom;
class VelmoraController;

class VelmoraErrands : public lb::Component, public VelmoraErrandHooks {
  LB_COMPONENT(VelmoraErrands)

 public:
  static constexpr float kDoorProbeRange = 2.0f;      // a usable door this close in front of her
  static constexpr float kSwitchRange = 10.0f;        // she turns off a light switch this close
  static constexpr int kSwitchChancePercent = 25;     // of the asks that pass the other tests
  static constexpr float kUpsetDoorUse = 0.2f;        // seconds after a forceful door use
  static constexpr float kCalmDoorUse = 0.35f;        // seconds after a calm door use
  static constexpr float kSwitchUse = 0.25f;          // seconds after a switch, lever or locker use
  static constexpr float kLockerOpenWait = 1.0f;      // seconds she waits for a locker door to swing
  static constexpr float kAroundLockerWait = 3.0f;    // seconds beside a locker before she decides
  static constexpr float kLookInsideWait = 3.0f;      // seconds she peers into a locker
  static constexpr float kRecheckDelay = 10.0f;       // seconds before she looks at a locker again
  static constexpr int kHidesBeforeOpening = 2;       // more recorded hides than this: she opens it
  static constexpr float kBurstOutDelay = 0.25f;      // seconds from the locker opening to her attack
  static constexpr float kGuardRange = 5.0f;          // the player this close to the guarded key
  static constexpr float kPowerSwitchGuard = 3.0f;    // the player this close to the lever (locker)
  static constexpr float kPowerSwitchLurk = 5.0f;     // the player this close to the lever (lurking)
  static constexpr float kPointAtPlayerDelay = 1.5f;  // seconds of the player at the lever
  static constexpr float kLurkSightRange = 10.0f;     // on her way, looked at from this close
  static constexpr float kPowerCutCoolDown = 50.0f;   // seconds before the next power cut
  static constexpr int kCountLines = 10;
  static constexpr float kCountSafeFail = 30.0f;   // seconds: the counting ends even without lines
  static constexpr float kCountSightRange = 5.0f;  // the player seen this close interrupts it
  static constexpr int kKeyDoorsForCalm = 3;       // key doors open: she only says she found him
  // How long she lurks (WaitInsideRoom, HideInsideLocker) with no sign of the player before she
  // goes back to searching: kLurkSeconds, kLurkPerAnger more for each outburst, at most
  // kLurkMaxSeconds, counted from the moment she sets off for her spot.
  static constexpr float kLurkSeconds = 60.0f;
  static constexpr float kLurkPerAnger = 15.0f;
  static constexpr float kLurkMaxSeconds = 120.0f;
  // On her way to or beside a locker (AroundLocker) with the player in none: she gives it up after this.
  static constexpr float kAroundLockerGiveUp = 15.0f;

  // --- the errands' own countdowns (the controller keeps the shared ones) ---
  float waitingOpenDoor = 0.0f;             // a locker door swinging open
  float waitForLookingInsideLocker = 0.0f;  // peering into a locker
  float waitForTheLockerToOpen = 0.0f;      // bursting out of her locker
  float waitForLookAroundLocker = 0.0f;     // beside a locker, before she decides
  float lurkTimer = 0.0f;                   // seconds of her lurk without a sign of the player
  float aroundLockerTimer = 0.0f;           // seconds beside the locker with the player in none
  // Grows while the player stands at the power lever of the room she lurks in; a harassment
  // that starts waiting outside a room zeroes it.
  float waitToPointTimer = 0.0f;
  // The count's next number (1..10) and its safe-fail clock.
  int currentCount = 1;
  float countDownSafeFailTimer = 0.0f;
  // The count's and the lurk's limits (the constants above, unless a difficulty changes them).
  float countMaxSeconds = kCountSafeFail;
  float lurkSeconds = kLurkSeconds, lurkPerAnger = kLurkPerAnger, lurkMaxSeconds = kLurkMaxSeconds;

  // --- what her errands hold ---
  AIState returnState = AIState::Idle;  // the state a door, switch or locker use returns to
  lb::Ref<AIInteractibleObject> currentLockerForHide;
  lb::Ref<lb::GameObject> stolenKey;  // the key she carries off
  lb::Ref<lb::GameObject> guardKey;   // the key she laid down and guards

  // --- diagnostics (the dump) ---
  int doorsWorked = 0;
  int switchesTurnedOff = 0;
  int lockersOpened = 0;
  int powerCuts = 0;
  int keysHidden = 0;

  static void Reflect(lb::ComponentTypeBuilder<VelmoraErrands>& b);
  void Awake() override;
  void OnDestroy() override;

  // --- VelmoraErrandHooks ---
  void GoToCountAndSeek(VelmoraController& she) override;
  // False without a door or while she attacks. Boxed in (solid things all round her) she gets
  // angrier and works even an open door. A door she knows to be locked (its room is marked
  // locked) is never one she works.
  bool IsDoorCanBeInteracted(const AIInteractibleObject& door) const override;
  void RunDoorCheckUp(VelmoraController& she, AIInteractibleObject& door) override;
  void RunLockUpCheckUp(VelmoraController& she, AIInteractibleObject& locker) override;
  // A class room's light she may turn off: within 10 m, lit, not watched by the player, and then
  // only one ask in four (a draw from the engine's generator).
  bool IsSwitchCanBeInteracted(const AIRoom* room) override;
  void RunSwitchOffLights(VelmoraController& she, AIInteractibleObject& lightSwitch) override;
  void RunPowerShutDown(VelmoraController& she, AIInteractibleObject& powerSwitch) override;
  void HideInsideLockerCurrentRoom(VelmoraController& she) override;
  void WaitForAmbushInsideRoom(VelmoraController& she) override;
  void TakeDroppedKey(VelmoraController& she) override;
  AIState ReturnState() const override { return returnState; }
  void Report(lb::Json& stalker) const override;

  // A locker is given and its door is closed.
  static bool IsLockerCanBeInteracted(const AIInteractibleObject* locker);

  // The storage room and its power switch: the director's when it is in the scene, otherwise the
  // room named "Storage" and the power switch found in it at first use. Null when missing.
  AIRoom* StorageRoom() const;
  AIInteractibleObject* PowerSwitch() const;

 private:
  friend class VelmoraStates;
  // Enter steps.
  void EnterAroundLocker(VelmoraController& she);
  void EnterLurk(VelmoraController& she);
  // Her lurk's limit for her anger now, seconds.
  float LurkLimit(const VelmoraController& she) const;
  // One step of her lurk's clock; true (and she is searching again) once it has run out.
  bool LurkGivenUp(VelmoraController& she);
  // Handlers.
  void InteractingWithDoorState(VelmoraController& she);
  void InteractingWithSwitchState(VelmoraController& she);
  void ShutDownPowerState(VelmoraController& she);
  void LockerCheckUpState(VelmoraController& she);
  void AroundLockerState(VelmoraController& she);
  void LookInsideLockerState(VelmoraController& she);
  void HideInsideLockerState(VelmoraController& she);
  void MoveToLocationState(VelmoraController& she);
  void HideTheKeyState(VelmoraController& she);
  void WaitInsideRoomState(VelmoraController& she);
  void CountingTenState(VelmoraController& she);

  // Shared pieces.
  // Starts a use of `target`: the current state is kept to return to, her pending locomotion is
  // cleared and the state becomes `next`.
  void BeginUse(VelmoraController& she, AIInteractibleObject& target, AIState next, std::string_view why);
  // The common countdown after a use: runs once her arms have left "Interact"; true when over.
  bool UseCountdownOver(VelmoraController& she, float dt) const;
  // Back to the state the use started from, walking on to where that state was going.
  void EndUse(VelmoraController& she, std::string_view why);
  // A usable door within reach in front of her starts a door check-up; true when it did.
  bool DoorProbe(VelmoraController& she);
  // Close in on the player in `next` (Attacking or FoundYou).
  void GoForPlayer(VelmoraController& she, AIState next, std::string_view why);
  // She has reached `target` (the agent's destination, once set towards it).
  bool Arrived(VelmoraController& she) const;
  // On her way to a light switch or the power lever: false while she still walks there (a door in
  // her way sends her for the player instead); true once her hand is on it.
  bool AtTheControl(VelmoraController& she);
  // Sends UseObject(false) (or her forceful use) to the object a marker works.
  static void Work(AIInteractibleObject& target, bool forceful);
  AIRoom* FloorRoom(const VelmoraController& she) const;
  bool PlayerInRoom(const VelmoraController& she, const AIRoom* room) const;
  void FinishCounting(VelmoraController& she, std::string_view why);

  lb::Ref<VelmoraController> she_;
  // The locker she is heading for and its spot, kept across a door she works on the way.
  lb::Ref<AIInteractibleObject> lockerTarget_;
  lb::Vector3 lockerGoal_;
  mutable lb::Ref<AIInteractibleObject> foundPowerSwitch_;
  mutable bool searchedPowerSwitch_ = false;
  bool hideAndSeekOn_ = false;
  bool lookingLocker_ = false;
};
