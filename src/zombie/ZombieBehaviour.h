#pragma once
// The shambling second hunter: it walks its route (`Waypoints`, the children of one object), sees
// the player within `seeDistance` in its field of view, runs at him and claws within reach, is
// drawn by noises (impact effects) and by being hurt, and searches a patrol point near where it
// lost him. Its health (NPCHealth) turns it into a rag doll at 0. It shares the patrol points
// with the stalker but none of her logic.
//
// Files:
//   ZombieBehaviour.cpp           the frame, sight, chase and claw, the animation selector, save data
//   ZombieBehaviour_Routines.cpp  the waypoint walk, the pauses, the patrol-point search, the noise
//                                 reaction and the turn
//
// Motion: the navigation agent walks it. The clips carry no root motion, so where the original
// took the animation's root position (`rootPosition`) the agent holds it where it stands.
// Cost: one sight line per frame, a sphere sweep for the claw when its event fires and, with
// `intelligence` 2 or more, one noise sweep per frame; nothing is allocated per frame.
#include <string>
#include <vector>

#include "building/PatrolPoint.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/storage/Json.h"

namespace lb {
class Animation;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
}  // namespace lb
class ImpactEffect;
class NPCHealth;

// The animation selector, as bools: one of them is on at a time.
enum class npcStates { Patrol = 0, Walk = 1, Run = 2, Attack = 3 };
LB_ENUM_NAMES(npcStates, {npcStates::Patrol, "Patrol"}, {npcStates::Walk, "Walk"}, {npcStates::Run, "Run"},
              {npcStates::Attack, "Attack"})

class ZombieBehaviour : public lb::Component {
  LB_COMPONENT(ZombieBehaviour)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ZombieBehaviour>& b);

  static constexpr float kClawDamage = 5.0f;
  static constexpr float kClawBack = 0.35f;  // the claw sweep starts this far behind its front
  static constexpr float kAttractedPause = 7.0f;
  static constexpr float kNoiseWait = 4.0f;
  static constexpr float kSearchDelay = 3.0f;
  static constexpr float kTurnSpeed = 160.0f;     // degrees per second of a turn on the spot
  static constexpr float kRunFromNoise = 3.0f;    // it runs to a noise this far or farther
  static constexpr float kReplanDistance = 0.5f;  // metres he moves before the chase asks for a new path

  // The clip of each selector state and the event clip names (ZombieClips.h builds them).
  std::string patrolClip = "ZombieIdle", walkClip = "ZombieWalk", runClip = "ZombieRun", attackClip = "ZombieAttack",
              hitClip = "ZombieHit", deathClip = "ZombieDeath";

  lb::Ref<NPCHealth> npcHealth;
  lb::Ref<lb::NavMeshAgent> _agent;
  lb::Ref<lb::GameObject> playerObject;
  lb::Ref<lb::Animation> _Animator;
  lb::Ref<lb::CapsuleCollider> capsule;
  lb::LayerMask searchMask = lb::LayerMask::All(), attractionMask = lb::LayerMask::All();
  std::vector<lb::Ref<PatrolPoint>> patrolPoints;
  lb::Ref<lb::GameObject> Waypoints;  // its route: the children, in order
  lb::Vector3 NPCHead{0.0f, 1.6f, 0.0f};
  float FOVAngle = 110.0f;
  float attackColliderHeight = 0.3f;
  float smoothLookAt = 3.0f, smoothStopAgent = 2.0f;
  bool enableLookAt = true;
  int intelligence = 2;
  lb::Vector2 patrolTime{1.0f, 2.0f};
  float patrolPointTime = 6.0f;
  float walkSpeed = 0.4f, runSpeed = 5.5f;
  float turnStateCutTime = 0.0f;
  bool walkInPlace = false, randomPatrol = false, waypointPatrol = true;
  float stoppingDistance = 0.6f;
  float changeStateDistance = 1.0f;
  float seeDistance = 15.0f;
  float chaseDistance = 4.0f;
  float chaseAttackDistance = 1.5f;
  float attackDistance = 1.7f;
  float attractionDistance = 15.0f;
  float patrolPointDetect = 2.0f;
  std::vector<std::string> AttackSound;

  // --- run-time state ---
  bool isAttracted = false, isBlocked = false, isDead = false, lookAt = false, rootPosition = true,
       playerChased = false, goLastPos = false, playerDead = false, patrolPending = false, disablePending = false,
       isTurning = false, patrol = false, turn = false, load = false;
  int waypoint = 0;
  lb::Vector3 lastPlayerPos, patrolPointPos, playerHeadPos, npcHeadPos;
  npcStates animState = npcStates::Patrol;
  int claws = 0;            // claws that reached the player
  float stepMicros = 0.0f;  // what its last frame step cost (the dump and the benchmark read it)

  // --- the save map ---
  lb::Json GetNPCData() const;
  void SetNPCData(const lb::Json& data);

  // The state machine, the agent and the capsule follow `enabled`; `isDead` is its opposite.
  void StateMachine(bool enabled);
  // The claw clip's event: when the sweep reaches the player he takes a claw's damage.
  void AttackPlayer();
  // A hit (from its health): the hit flinch plays over whatever it does.
  void Flinch();
  // The console's and the tests' hands on it: a named state ("patrol", "walk", "chase", "attracted").
  bool ForceState(const std::string& name);
  // What it does now, for the dump: Dead, Attack, Run, Walk, Patrol.
  const char* StateName() const;
  bool SearchForPlayer();
  bool inAttackCollider();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // --- ZombieBehaviour_Routines.cpp ---
  void NextWaypoint();
  void WaypointWalk();
  lb::Routine Pause(float seconds);
  lb::Routine PatrolPointSearch();
  void SoundAttract(const lb::Vector3& at);
  lb::Routine SoundAttractRoutine(lb::Vector3 at);
  lb::Routine Turning(lb::Vector3 target);
  void TurnTowards(const lb::Vector3& target);
  bool NoiseSearch(lb::Vector3& at);

  // --- ZombieBehaviour.cpp ---
  void Step();
  void Seen();
  void NotSeen();
  void Reactions();
  void SetAnim(npcStates state);
  void Walk(const lb::Vector3& to);
  void Run(const lb::Vector3& to);
  bool Arrived() const;
  void FacePlayer(float dt);
  bool InFieldOfView() const;
  float PlayerDistance() const;
  lb::Vector3 PlayerPosition() const;
  int WaypointCount() const;
  lb::Vector3 WaypointPosition(int index) const;

  lb::Random rand_;
  bool chaseBegun_ = false;                 // the pending bools were cleared for this chase
  bool goingLast_ = false;                  // walking to where it last saw him
  lb::Vector3 askedFor_{1e9f, 0.0f, 0.0f};  // the chase's last destination
  std::vector<lb::RaycastHit> hits_;
  std::vector<lb::Ref<ImpactEffect>> impacts_;  // the scene's, listed at the first noise search
  bool impactsListed_ = false;
};
