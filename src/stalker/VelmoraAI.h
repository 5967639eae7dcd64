#pragma once
// The stalker's decision layer: her current behaviour state and the two states she returns to,
// and every geometric question her controller asks — can she see the player, is the player
// looking at her, how far is the player along the floor, which stalk point should she watch
// from next, which waypoint should she search next, is there a door in front of her. It also
// makes her toon shading glow faintly and her eyes shine as the player comes close.
//
// Lives on her root beside VelmoraController, which runs the per-state behaviour; her state is
// private here and only VelmoraController::ChangeState writes it. Distances are metres, angles
// degrees. The player is read through his face (PlayerInterface) on the object tagged "Player"; his
// head is the descendant named "head". Nothing here allocates per step once warm: the
// stalk-point search keeps its candidates in its routine frame (pooled) and the waypoint choice
// and path lengths reuse members reserved at start-up.
#include <vector>

#include "building/SceneNames.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/render/Material.h"
#include "stalker/VelmoraTypes.h"

class AIInteractibleObject;
class PlayerInterface;
class StalkPoint;
class StalkPointGroup;
class VelmoraController;
class Waypoint;
class WaypointGroup;

class VelmoraAI : public lb::Component {
  LB_COMPONENT(VelmoraAI)

 public:
  static constexpr float kSightRayLength = 100.0f;
  static constexpr float kLookingAtAngle = 55.0f;       // playerLookingAt: strictly below
  static constexpr float kLookingAtPointAngle = 45.0f;  // playerLookingAtPoint, stalkPointFacing
  static constexpr float kStalkCandidateRadius = 25.0f;
  static constexpr float kStalkMinDistance = 8.0f;  // a valid spot lies farther than this from the player
  static constexpr float kGlowMax = 0.1f;
  static constexpr int kMaxStalkCandidates = 64;  // candidates of one search; more are ignored (logged)
  // A waypoint she chose this recently is passed over while another candidate is left, so her
  // search spreads over the school instead of circling a few nearby points.
  static constexpr double kRecentSearchSeconds = 90.0;

  // Her behaviour state (written only by VelmoraController::ChangeState).
  AIState state() const { return currentState_; }

  // --- references (found at start-up when not authored) ---
  lb::Ref<PlayerInterface> player;
  lb::Ref<VelmoraController> controller;
  lb::Ref<WaypointGroup> Waypoints;
  lb::Ref<StalkPointGroup> stalkPoints;
  std::vector<lb::MaterialPtr> toonShader;  // float "_SelfLitIntensity" driven by the glow
  lb::MaterialPtr eyeShader;                // "_Color" driven by the glow

  // --- tuning ---
  float coolDownAI = 1.0f;  // declared, not read
  int numberOflastPoints = 3;
  float maxDistanceToMoveForSearch = 20.0f;          // straight and walking radius of the next search step
  float hearingRange = 40.0f;                        // a running player is heard this close
  lb::LayerMask mask = lb::LayerMask::All();         // sight and door rays
  lb::LayerMask dynamicMask = lb::LayerMask::All();  // nearby-object probe

  // --- memory ---
  std::vector<lb::Ref<lb::GameObject>> lastPointsVisited;  // null entries are empty choices
  int waypoint = 0;
  bool searchingForStalkPoints = false;
  lb::Ref<StalkPoint> chosenStalkPoint;
  lb::Ref<StalkPoint> prevStakPoint;
  HarrassMethod harrassMethodChosen = HarrassMethod::SlamPlayerWithDoor;
  int stalkSearchesStarted = 0;  // diagnostics: searches begun since start-up

  static void Reflect(lb::ComponentTypeBuilder<VelmoraAI>& b);
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;  // the glow

  // --- sight and attention ---
  // One ray from `from` towards `to`, at most 100 m, against `mask`: true when the first thing
  // hit is named "head" or "FPSPLAYER".
  bool RayCastToAndFrom(const lb::Vector3& from, const lb::Vector3& to) const;
  // False while the player hides in a closed locker; otherwise the ray from her head to his.
  bool PlayerCanDetectAI() const;
  bool playerLookingAt() const;
  bool playerLookingAtPoint(const lb::Vector3& point) const;
  float GetAngleBetweenAIandPlayer() const;
  bool stalkPointFacing(const StalkPoint& point) const;
  bool CheckIfSpookPointIsValid() const;
  // A stalk point is chosen, its eye spot sees the player's head and its raised spot does not.
  bool CheckIfChosenPointIsStillValid() const;
  bool CheckIfNewStalkBecomeValid() const;
  bool CheckIfStalkPointIsStillValid(const StalkPoint& point) const;
  // The noise test: running within hearingRange (40 m), or faster than 2 m/s within 10 m while visible.
  bool PlayerAttactAI() const;

  // --- distances ---
  bool DistanceReachedPlayerAndAI(float minDist) const;
  float GetPlayerDistance() const;  // straight, metres; 1e9 without a player
  // Her reach to the player: from her feet to his (his root stands kPlayerRootHeight over his
  // feet), so a player on her floor is as near as he stands; the attack ranges use it.
  float GetPlayerReach() const;
  static constexpr float kPlayerRootHeight = 1.0f;
  static bool IsDistanceBetweenTwoPointsLess(const lb::Vector3& a, const lb::Vector3& b, float range);
  static bool IsDistanceBetweenTwoPointsGreater(const lb::Vector3& a, const lb::Vector3& b, float range);
  bool AIDistanceLessThenPlayer(const lb::Vector3& point) const;
  // Length of the walkable path between the points (sum of corner segments); 0 without a path.
  float GetDistanceWithNavmeshPathFinding(const lb::Vector3& from, const lb::Vector3& to) const;
  // The player's walking distance to `point` is shorter than hers.
  bool IsAIFurthestFromPointFromPlayer(const lb::Vector3& point) const;

  // --- choices ---
  // Starts one more stalk-point search routine (several may overlap; see the routine).
  void SearchForStalkPoints();
  Waypoint* GetNextPointToSearch();
  void RefreshWayPointMemory() { lastPointsVisited.clear(); }
  int NextWaypoint();

  // --- probes in front of her (from her position raised 1 m) ---
  AIInteractibleObject* DetectObjectWithName(const char* name, float range) const;
  AIInteractibleObject* DetectDoor() const;
  AIInteractibleObject* DetectLocker() const { return DetectObjectWithName(scene_object::Locker, 2.0f); }
  bool DetectSolidObjectsAround() const;

  // --- the glow, public for tests: applies the distance rule once for her in `state` (her eyes
  // go dark while she hides in a locker) ---
  void ApplyGlow(float distance, AIState state);

  // Her head (sight origin) and the player's head; her root when unset.
  lb::Vector3 HeadPosition() const;
  lb::Vector3 PlayerHeadPosition() const;
  lb::Vector3 PlayerPosition() const;

 private:
  friend class VelmoraController;  // ChangeState writes the state
  AIState currentState_ = AIState::Idle;

  lb::Routine StalkPointSearch();
  AIInteractibleObject* DetectAlong(const lb::Vector3& direction, const char* name, float range) const;
  void FindPlayer();

  mutable lb::NavMeshPath path_;  // scratch of the path-length questions
  struct Candidate {
    Waypoint* waypoint;
    float distance;
    int index;
    int group;  // index in the waypoint group
  };
  std::vector<Candidate> candidates_;  // scratch of GetNextPointToSearch, reserved at start-up
  // When she last chose each waypoint of the group (scaled seconds), sized at start-up.
  std::vector<double> chosenAt_;
  // The first candidate the scan does not skip, skipping those chosen within kRecentSearchSeconds
  // when `skipRecent`; null when every candidate is skipped.
  Waypoint* FirstCandidate(bool farthestFirst, bool skipRecent);
  // The hall waypoint anywhere in the school she chose longest ago (never chosen counts as
  // oldest, the first such in the group), when it is older than kRecentSearchSeconds; else null.
  Waypoint* StalestWaypoint();
};
