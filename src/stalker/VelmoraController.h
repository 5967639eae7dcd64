#pragma once
// The stalker's body: her navigation agent, her animation state machine and her look-at, the
// physics-step frame that runs her behaviour state machine, and the movement and animation helpers
// every state handler uses. The states and the geometric questions are in VelmoraAI.
//
// Files (one class, split by concern):
//   VelmoraController.cpp         data, lifecycle, messages, the physics-step frame, ChangeState, dump
//   VelmoraController_Body.cpp    movement, turning, floor and path probes, animation helpers
//   VelmoraController_Senses.cpp  field of view, sight reactions, hearing (AlertToPlayerPosition), noise
//   VelmoraController_Search.cpp  the Searching and Investigating handlers, the waypoint wait
//   VelmoraController_Stalk.cpp   the FindingSpot, Moving, Stalking and Dialogue handlers
// Her 32 states are dispatched from one table (VelmoraStates.h): per state an enter step and a
// handler, owned by this class (search, stalk, dialogue), by VelmoraChase (closing in, attacks,
// harassment) or by VelmoraErrands (doors, switches, lockers, power, key, counting). Each timer
// and flag lives with the class whose rules read and write it.
//
// Every change of her state goes through ChangeState(next, why) (or ResumeState), which records the old
// and new state, the scaled time, a short reason, where she and the player stood and what she had
// sensed, keeps the last kHistory records (and apart from them the change that began her current
// hunt) and logs at info. The dump's lastTransitions, the debug overlay and the death card read
// this one record. A switch `notarget` makes her blind and deaf to the player (for tests and the
// console). Units: metres, seconds, degrees. Once warm a physics step allocates nothing except
// when it logs (a state change, a voice line).
#include <array>
#include <string_view>
#include <vector>

#include "interfaces/VelmoraInterface.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector3.h"
#include "stalker/VelmoraHooks.h"
#include "stalker/VelmoraTypes.h"

namespace lb {
class Animator;
class Collider;
class NavMeshAgent;
}  // namespace lb

class AIInteractibleObject;
class AIRoom;
class CustomTag;
class Electricity;
class PlayerInterface;
class RandomSpawner;
class StalkPoint;
class VelmoraAI;
class VelmoraChase;
class VelmoraErrands;
class VelmoraLookAt;
class Waypoint;

class VelmoraController : public VelmoraInterface {
  LB_COMPONENT(VelmoraController)
  friend class VelmoraStates;

 public:
  static constexpr int kHistory = 16;
  static constexpr float kStuckSeconds = 3.0f;  // searching without 0.3 m of progress: give up the waypoint
  static constexpr float kStuckDistance = 0.3f;

  static constexpr int kRecentTransitions = 10;   // what the dump's lastTransitions and the death card read
  static constexpr float kHeardRunMemory = 8.0f;  // seconds a heard run still explains a sighting

  // One change of her state, with where both stood and what she had sensed.
  struct StateRecord {
    AIState from = AIState::Idle;
    AIState to = AIState::Idle;
    double time = 0.0;  // scaled seconds
    std::array<char, 64> why{};
    VelmoraCue cue = VelmoraCue::None;
    std::array<char, 16> herPlace{};     // her room's name or her hall's label; empty elsewhere
    std::array<char, 16> playerPlace{};  // the same for the player
    bool herPlaceIsHall = false;
    bool playerPlaceIsHall = false;
    bool playerInLocker = false;
    int timesHiddenInRoom = 0;  // the player's room's hide count when he hid in a locker there
    bool powerOff = false;
  };

  // --- references (the rig wires them; found on her object at creation otherwise) ---
  lb::Ref<lb::NavMeshAgent> playerAgent;
  lb::Ref<lb::Animator> anim;
  lb::Ref<VelmoraAI> aI;
  lb::Ref<lb::GameObject> headPos;
  lb::Ref<VelmoraLookAt> lookAtIK;
  lb::Ref<lb::GameObject> playerHead;
  lb::Ref<lb::Animator> lookAtAnim;  // drives the look-around target ("LookLeft", "LookRight", "LookBehind")
  lb::Ref<lb::GameObject> lookAtAnimTarget;
  lb::Ref<PlayerInterface> playerChar;
  lb::Ref<RandomSpawner> spawner;
  std::array<lb::Ref<lb::GameObject>, 2> knifes;  // 0 carried, 1 in hand
  lb::Ref<lb::GameObject> handTransToFollow;
  lb::Ref<lb::GameObject> checkObjectsInPath;
  lb::Ref<lb::GameObject> ground;
  lb::Ref<lb::GameObject> PushWallTester;

  // Later systems install themselves here; the defaults say what she does without them.
  VelmoraMoodHooks* mood = &VelmoraMoodHooks::Defaults();
  VelmoraVoiceHooks* voice = &defaultVoice_;
  VelmoraErrandHooks* errands = &VelmoraErrandHooks::Defaults();
  VelmoraChaseHooks* chase = &VelmoraChaseHooks::Defaults();
  // The systems that run her chase and errand states from the state table (they set these at
  // creation); without one, its states are held and nothing runs.
  lb::Ref<VelmoraChase> chaseStates;
  lb::Ref<VelmoraErrands> errandStates;

  // --- tuning ---
  float patrolSpeed = 3.0f;
  float walkSpeed = 1.0f;
  float runSpeed = 2.0f;
  float turnStateCutTime = 0.0f;
  float FOVAngle = 110.0f;
  float attackColliderHeight = 0.5f;
  float smoothLookAt = 3.0f;
  float smoothStopAgent = 2.0f;
  float seeDistance = 40.0f;
  float maxTimeBeforeLoseSight = 10.0f;
  float shortPrediction = 1.0f;
  bool gotStuck = false;
  lb::LayerMask detectMask = lb::LayerMask::All();
  lb::LayerMask pushTesterMask = lb::LayerMask::All();
  // Blind and deaf to the player: no sight, no noise, no door alerts.
  bool notarget = false;
  // Her senses ignore the player: this component's switch or the console's `notarget`.
  bool IgnoresPlayer() const;

  // --- runtime state ---
  ActionState currentActionState = ActionState::Idle;
  AttackState currentAttackState = AttackState::Slice;
  SlowDownType slowDownType = SlowDownType::Normal;
  bool isTurning = false, turn = false;
  float speed = 0.0f;  // agent speed / 5, fed to "speed"
  lb::Ref<AIInteractibleObject> playerInteractedDoor;
  lb::Ref<lb::GameObject> attackTarget;
  lb::Vector3 wayPointChosenLocation;
  lb::Vector3 finalMoveLocation;
  bool enemyKnows = false;
  lb::Ref<AIInteractibleObject> doorToCheck;
  lb::Ref<AIInteractibleObject> lockerToCheck;
  float doorOpenCoolDown = 1.0f;
  float attackTimer = 0.0f;
  float nextWaypointMoveTimer = 0.0f;
  float lastTimeDetected = 0.0f;
  float timeBeforeAIStartsToAttract = 0.0f;
  lb::Vector3 lastPlayerPos;
  float delayBetweenLooking = 0.0f;
  float delayBetweenDialogue = 0.0f;
  float timeBeforeNextAttack = 0.0f;
  bool isLookingAround = false;
  lb::Ref<Waypoint> prevWaypoint;
  float timeBeforeFindSpotFails = 0.0f;
  bool hasCountedDown = false;
  float timeBeforeRecheckingTheLocker = 0.0f;
  lb::Ref<AIRoom> hideRoom;
  bool isInteracting = false;
  bool isAttacking = false;
  lb::Vector3 lastPosition;
  float checkDistanceTimer = 0.0f;
  lb::Ref<CustomTag> lastFloorTag;

  // --- diagnostics ---
  lb::Ref<lb::GameObject> lastWaypoint;  // the search waypoint she last arrived at
  int waypointArrivals = 0;
  int stuckGiveUps = 0;
  float stepMicros = 0.0f;  // wall-clock cost of her last physics step, microseconds

  // Lurking in a dark room or hiding in a locker: an unlock near her calls her out.
  bool IsHidingFromPlayer() const override {
    return state() == AIState::WaitInsideRoom || state() == AIState::HideInsideLocker;
  }

  static void Reflect(lb::ComponentTypeBuilder<VelmoraController>& b);
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  bool IsMoodEnraged() const override { return mood->IsEnraged(); }
  bool IsOnErrand() const override { return slowDownType != SlowDownType::Normal; }
  bool IsScaringPlayer() const override { return state() == AIState::ScarePlayer; }

  // --- messages ---
  void SetStalkerActive(bool active) { isActive = active; }
  void AlertToPlayerPosition(bool force);
  // A shot fired at `at`, or a loud knock at it (a thrown object landing): within the range she
  // hears a run at she goes to look at that spot, unless she is chasing, counting, at the player
  // or busy as for a door's noise.
  void HearShot(const lb::Vector3& at);
  void HearNoiseAt(lb::Vector3 point);
  static constexpr float kNoiseHearing = 40.0f;  // metres: as far as she hears a run, a shot or a knock

  // --- state ---
  // The one way her state changes. `why` is kept to 63 characters. Without a `cue` the record
  // takes what she senses now: a run heard in the last kHeardRunMemory seconds, else sight.
  void ChangeState(AIState next, std::string_view why);
  void ChangeState(AIState next, std::string_view why, VelmoraCue cue);
  // Back into `state` after an interaction that broke into it (a door, a switch, a locker): the
  // change is recorded as any other, but the state's enter step does not run again, so its clocks
  // and its way go on where they were.
  void ResumeState(AIState state, std::string_view why);
  // Into Dialogue, to go on in `then` once her line is over.
  void StartDialogue(AIState then, std::string_view why);
  // The state Dialogue goes on in; Idle when none is pending (an errand clears it once used).
  AIState dialogueThen() const { return dialogueThen_; }
  void ClearDialogueThen() { dialogueThen_ = AIState::Idle; }
  // The change that began her current hunt (out of a search, her count or an errand into a
  // hunting state); kept apart from the ring so a long chase does not push it out. `to` is Idle
  // before her first hunt.
  const StateRecord& huntStart() const { return huntStart_; }
  // The run she last heard (NoiseCheck), scaled seconds; negative before any.
  double heardRunAt = -1.0;
  AIState state() const;
  // Oldest first; at most kHistory.
  int historyCount() const { return historyCount_; }
  // Every change of her state since start-up (the record keeps the last kHistory of them).
  long long transitionCount() const { return transitionCount_; }
  const StateRecord& historyAt(int i) const;

  // --- movement (VelmoraController_Body.cpp) ---
  void SetNewDestination(const lb::Vector3& destination);
  void PatrolToDestination(const lb::Vector3& destination);
  void RunToDestination(const lb::Vector3& destination);
  void WalkToDestination(const lb::Vector3& destination);
  void MoveToCertainLocation(const lb::Vector3& location);
  bool PathCompleted();
  void StopAgent(bool stop);
  void RotateTowardsObject(const lb::Vector3& position);
  void RotateTowardsObjectForward(const lb::Vector3& forward);
  void CheckFloorTile();
  bool CheckObjectInPath() const;
  void CheckIfPlayerInLocker();
  bool HasDestination() const;

  // --- animation (VelmoraController_Body.cpp) ---
  void DisablePendingAnimations();
  void SetAnimatorState(ActionState state, bool disableOthers);

  // --- senses (VelmoraController_Senses.cpp) ---
  bool isInNpcFOV() const;
  bool isDetected() const { return isInNpcFOV(); }
  bool isInSeeDistance() const;
  bool SeesPlayer() const;  // in view, within sight range and visible
  bool PlayerFoundDetection();
  void DetectPlayerWithCrazy(bool animStart);
  void DetectPlayer();
  void DetectPlayerWithLaugh();
  // The creep-up: playerKnows off, no stalk point, state ScarePlayer, 20 s, run to his back spot.
  void ScarePlayer(std::string_view why);

  // The player's root, or null.
  lb::GameObject* PlayerObject() const;
  float PlayerHealth() const;

 private:
  void InvestigateNoise(const lb::Vector3& at, float range, const char* reason);
  void FindPlayer();
  void Step();  // the physics step proper; FixedUpdate times it
  void RunStateHandler();
  void FrameTail();
  void KnivesFollowUpperBody();
  void AttackStop();
  void SightMemory(float dt);
  void TurnStep(float dt);
  lb::Json DumpState() const;

  // Handlers (one per state of the hunt) and enter steps; the state table calls them.
  void SearchingState();
  void InvestigatingState();
  void FindingSpotState();
  void MovingState();
  void StalkingState();
  void DialogueState();

  // Searching's pieces (VelmoraController_Search.cpp).
  void SightCheckWhileSearching();
  void ArrivedAtWaypoint(float dt);
  void OnTheWay(bool noise);
  void NoiseCheck(float dt, bool waiting);
  bool GiveUpUnreachableWaypoint(float dt);
  void ReactToSightByDistance(float d, bool fromSearch);
  void FoundYouBySight(float d);
  void ChaseTo(std::string_view why);  // FoundYou, attack target the player, patrol to him
  bool PlayerOnRoomFloor() const;

  void Transition(AIState next, std::string_view why, VelmoraCue cue, bool enter);
  VelmoraCue SensedNow() const;
  void RecordPlaces(StateRecord& r) const;

  VelmoraVoiceHooks defaultVoice_;
  AIState dialogueThen_ = AIState::Idle;
  lb::Ref<Electricity> power_;  // the building's power, when there is one
  std::array<StateRecord, kHistory> history_{};
  StateRecord huntStart_{};
  int historyStart_ = 0;
  int historyCount_ = 0;
  long long transitionCount_ = 0;
  std::vector<lb::Collider*> overlap_;  // floor probe scratch
  lb::Vector3 stuckAnchor_;
  float stuckTimer_ = 0.0f;
};
