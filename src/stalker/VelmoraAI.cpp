/*
 * Answers the geometric questions behind the stalker's behaviour and picks where she goes next.
 * Start fills in the groups and the player that these choices read. The stalk-point search is a
 * routine spread over frames: it leaves its result in chosenStalkPoint and lowers
 * searchingForStalkPoints at the end. The waypoint choice finishes within one call and remembers
 * its picks in lastPointsVisited and chosenAt_, which steer the following calls.
 */
#include "stalker/VelmoraAI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "building/StalkPointGroup.h"
#include "building/Waypoint.h"
#include "building/WaypointGroup.h"
#include "interfaces/PlayerInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "stalker/VelmoraController.h"

namespace {

constexpr float kProbeHeight = 1.0f;  // door and wall probes start this far above her feet
// Used as the distance to an absent player, so that range tests against him fail.
constexpr float kFarAway = 1e9f;

}  // namespace

void VelmoraAI::Reflect(lb::ComponentTypeBuilder<VelmoraAI>& b) {
  b.Field("coolDownAI", &VelmoraAI::coolDownAI);
  b.Field("numberOflastPoints", &VelmoraAI::numberOflastPoints);
  b.Field("maxDistanceToMoveForSearch", &VelmoraAI::maxDistanceToMoveForSearch);
}

void VelmoraAI::Awake() {
  if (!controller) controller = gameObject().GetComponent<VelmoraController>();
  // A new entry is added before the oldest is dropped, so the list briefly holds one more than the
  // limit.
  lastPointsVisited.reserve(static_cast<size_t>(std::max(0, numberOflastPoints)) + 2);
}

void VelmoraAI::Start() {
  if (!Waypoints) Waypoints = engine().FindObjectOfType<WaypointGroup>();
  if (!stalkPoints) stalkPoints = engine().FindObjectOfType<StalkPointGroup>();
  FindPlayer();
  if (!Waypoints) lb::Log::Error("VelmoraAI: no search waypoints in the scene");
  if (!stalkPoints) lb::Log::Error("VelmoraAI: no stalk points in the scene");
  candidates_.reserve(Waypoints ? Waypoints->Waypoints.size() + 8 : 64);
  // The large negative time marks a waypoint as never chosen: it is outside the recent window from
  // the first second and sorts as the oldest.
  chosenAt_.assign(Waypoints ? Waypoints->Waypoints.size() + 8 : 64, -1e9);
}

void VelmoraAI::FindPlayer() {
  if (player) return;
  if (lb::GameObject* p = engine().FindWithTag(scene_tag::Player)) player = p->GetComponent<PlayerInterface>();
}

void VelmoraAI::FixedUpdate() {
  if (!player) return;
  ApplyGlow(GetPlayerDistance(), currentState_);
}

// ---------------------------------------------------------------- the glow

void VelmoraAI::ApplyGlow(float d, AIState state) {
  float lit = 0.0f;
  float eyeAlpha = 1.0f;
  // Glow and eyes follow three bands. From 3 to 5 m they blend: at 4 m, e is 0.5, so the glow is
  // 0.05 and the eye alpha 0.5. Past 5 m the glow is 0 and the eyes are fully opaque.
  if (d < 3.0f) {
    lit = kGlowMax;
    const bool violent = controller && (controller->isAttacking || controller->chase->IsBreakingNeck());
    eyeAlpha = violent ? 0.25f : 0.0f;
  } else if (d <= 5.0f) {
    const float e = (d - 3.0f) * 0.5f;
    lit = kGlowMax - kGlowMax * e;
    eyeAlpha = e;
  }
  // Applied after the bands so that hiding overrides whatever the distance gave.
  if (state == AIState::HideInsideLocker) eyeAlpha = 0.0f;
  for (const auto& m : toonShader) {
    if (m) m->SetFloat("_SelfLitIntensity", lit);
  }
  if (eyeShader) eyeShader->SetColor("_Color", lb::Color(1.0f, 1.0f, 1.0f, eyeAlpha));
}

// ---------------------------------------------------------------- positions

lb::Vector3 VelmoraAI::HeadPosition() const {
  if (controller && controller->headPos) return controller->headPos->transform().position();
  return transform().position() + lb::Vector3::up() * 1.6f;
}

lb::Vector3 VelmoraAI::PlayerHeadPosition() const {
  if (controller && controller->playerHead) return controller->playerHead->transform().position();
  return PlayerPosition();
}

lb::Vector3 VelmoraAI::PlayerPosition() const {
  // Without a player this is a point far outside the scene, so distance comparisons need no null
  // check of their own.
  return player ? player->transform().position() : lb::Vector3(kFarAway, kFarAway, kFarAway);
}

// ---------------------------------------------------------------- sight and attention

bool VelmoraAI::RayCastToAndFrom(const lb::Vector3& from, const lb::Vector3& to) const {
  lb::RaycastHit hit;
  if (!engine().Get<lb::PhysicsWorld>().Raycast(from, to - from, hit, kSightRayLength, mask)) return false;
  lb::GameObject* go = hit.gameObject();
  return go && (go->name() == scene_object::PlayerHead || go->name() == scene_object::PlayerRoot);
}

bool VelmoraAI::PlayerCanDetectAI() const {
  if (!player || (controller && controller->IgnoresPlayer())) return false;
  // Only a known, closed locker hides him. If he is in a locker but currentLocker is null, the ray
  // decides.
  if (player->isInLocker && player->currentLocker && !player->currentLocker->IsDynamicObjectOpen()) return false;
  return RayCastToAndFrom(HeadPosition(), PlayerHeadPosition());
}

float VelmoraAI::GetAngleBetweenAIandPlayer() const {
  // The widest possible angle, so an absent player never counts as looking at her.
  if (!player) return 180.0f;
  const lb::Vector3 toHer = transform().position() - player->transform().position();
  return lb::Vector3::Angle(player->transform().forward(), toHer);
}

bool VelmoraAI::playerLookingAt() const { return player && GetAngleBetweenAIandPlayer() < kLookingAtAngle; }

bool VelmoraAI::playerLookingAtPoint(const lb::Vector3& point) const {
  if (!player) return false;
  const lb::Vector3 toPoint = point - player->transform().position();
  return lb::Vector3::Angle(player->transform().forward(), toPoint) < kLookingAtPointAngle;
}

// True when the player stands within 45 degrees of the direction the point's pointer faces. This
// is about the point's orientation, whereas playerLookingAtPoint is about the player's.
bool VelmoraAI::stalkPointFacing(const StalkPoint& point) const {
  if (!player || !point.pointer) return false;
  const lb::Transform& pointer = point.pointer->transform();
  const lb::Vector3 toPlayer = player->transform().position() - pointer.position();
  return lb::Vector3::Angle(pointer.forward(), toPlayer) < kLookingAtPointAngle;
}

// The ray runs from the detector behind the player to his own head, so an obstacle between the two
// makes the spot invalid.
bool VelmoraAI::CheckIfSpookPointIsValid() const {
  if (!player || !player->backSpotDetector) return false;
  return RayCastToAndFrom(player->backSpotDetector->transform().position(), PlayerHeadPosition());
}

bool VelmoraAI::CheckIfStalkPointIsStillValid(const StalkPoint& point) const {
  if (!point.midPoint) return false;
  const lb::Vector3 head = PlayerHeadPosition();
  // Both halves matter: the first ray proves she could watch him from the point, the second that
  // the raised spot stays out of his view. The second ray is cast only if the first succeeds.
  return RayCastToAndFrom(point.midPoint->transform().position(), head) && !RayCastToAndFrom(point.stalkMid, head);
}

bool VelmoraAI::CheckIfNewStalkBecomeValid() const {
  return chosenStalkPoint && CheckIfStalkPointIsStillValid(*chosenStalkPoint);
}

bool VelmoraAI::CheckIfChosenPointIsStillValid() const {
  return chosenStalkPoint && CheckIfStalkPointIsStillValid(*chosenStalkPoint);
}

bool VelmoraAI::PlayerAttactAI() const {
  if (!player || (controller && controller->IgnoresPlayer())) return false;
  const float d = GetPlayerDistance();
  // Running is heard without any line of sight. The second test needs one, and its ray comes last
  // so that it is cast only for a fast player close by.
  if (player->run && d < hearingRange) return true;
  return player->velMagnitude > 2.0f && d < 10.0f && PlayerCanDetectAI();
}

// ---------------------------------------------------------------- distances

bool VelmoraAI::DistanceReachedPlayerAndAI(float minDist) const { return GetPlayerDistance() < minDist; }

float VelmoraAI::GetPlayerReach() const {
  if (!player) return kFarAway;
  lb::Vector3 d = player->transform().position() - transform().position();
  // Lowers his root to his feet before measuring. With him 2 m away on her floor, the offset (2,
  // 1, 0) becomes (2, 0, 0), giving 2 m instead of about 2.24 m.
  d.y -= kPlayerRootHeight;
  return d.magnitude();
}

float VelmoraAI::GetPlayerDistance() const {
  return player ? lb::Vector3::Distance(transform().position(), player->transform().position()) : kFarAway;
}

bool VelmoraAI::IsDistanceBetweenTwoPointsLess(const lb::Vector3& a, const lb::Vector3& b, float range) {
  return lb::Vector3::Distance(a, b) < range;
}

bool VelmoraAI::IsDistanceBetweenTwoPointsGreater(const lb::Vector3& a, const lb::Vector3& b, float range) {
  return lb::Vector3::Distance(a, b) > range;
}

// Compares straight lines, while IsAIFurthestFromPointFromPlayer compares walking lengths. The
// stalk-point search requires both to favour her.
bool VelmoraAI::AIDistanceLessThenPlayer(const lb::Vector3& point) const {
  return lb::Vector3::Distance(transform().position(), point) < lb::Vector3::Distance(PlayerPosition(), point);
}

float VelmoraAI::GetDistanceWithNavmeshPathFinding(const lb::Vector3& from, const lb::Vector3& to) const {
  auto& navigation = engine().Get<lb::NavigationWorld>();
  if (!navigation.CalculatePath(from, to, lb::kNavMeshAllAreas, path_)) return 0.0f;
  // path_ is overwritten by each query, so the length is returned by value and the corners must
  // not be kept.
  return path_.Length();
}

bool VelmoraAI::IsAIFurthestFromPointFromPlayer(const lb::Vector3& point) const {
  const float hers = GetDistanceWithNavmeshPathFinding(transform().position(), point);
  const float his = GetDistanceWithNavmeshPathFinding(PlayerPosition(), point);
  return his < hers;
}

// ---------------------------------------------------------------- the stalk-point search

void VelmoraAI::SearchForStalkPoints() {
  // Raised before the routine starts, so a caller that tests the flag right after this call
  // already sees the search running.
  searchingForStalkPoints = true;
  ++stalkSearchesStarted;
  StartCoroutine(StalkPointSearch());
}

lb::Routine VelmoraAI::StalkPointSearch() {
  prevStakPoint = chosenStalkPoint;
  // The candidates live in this routine's frame (pooled), so overlapping searches do not share them.
  std::array<lb::Ref<StalkPoint>, kMaxStalkCandidates> candidates;
  int count = 0;
  if (stalkPoints) {
    const lb::Vector3 playerAt = PlayerPosition();
    for (const auto& p : stalkPoints->StalkPoints) {
      // Without a player the position is far away, no point passes this radius, and the candidate
      // list stays empty.
      if (!p || lb::Vector3::Distance(p->transform().position(), playerAt) >= kStalkCandidateRadius) continue;
      if (count == kMaxStalkCandidates) {
        lb::Log::Error("VelmoraAI: more stalk points near the player than one search holds; the rest are skipped");
        break;
      }
      candidates[static_cast<size_t>(count++)] = p.get();
    }
  }
  StalkPoint* bestValid = nullptr;
  float bestValidDistance = -1.0f;
  for (int i = 0; i < count; ++i) {
    StalkPoint* c = candidates[static_cast<size_t>(i)].get();
    // The routine pauses between candidates, so the point is fetched through its reference again
    // and the player's position is read anew on each pass.
    if (c && player) {
      const lb::Vector3 at = c->transform().position();
      const float fromPlayer = lb::Vector3::Distance(at, PlayerPosition());
      const bool valid = stalkPointFacing(*c) && CheckIfStalkPointIsStillValid(*c) &&
                         !IsAIFurthestFromPointFromPlayer(at) && AIDistanceLessThenPlayer(at) &&
                         fromPlayer > kStalkMinDistance;
      // Among valid points the farthest from the player wins: of two at 12 m and 18 m, the second
      // is kept.
      if (valid && fromPlayer > bestValidDistance) {
        bestValid = c;
        bestValidDistance = fromPlayer;
      }
    }
    // One candidate per frame spreads the rays and path queries out. Ten candidates take ten
    // frames, plus the closing one below.
    co_await lb::NextFrame{};
  }
  if (bestValid) {
    chosenStalkPoint = bestValid;
  } else {
    StalkPoint* nearest = nullptr;
    // Wider than the 25 m gathering radius, which leaves room for the player having moved while
    // the candidates were tested.
    float best = 100.0f;
    for (int i = 0; i < count; ++i) {
      StalkPoint* c = candidates[static_cast<size_t>(i)].get();
      if (!c) continue;
      const float d = lb::Vector3::Distance(c->transform().position(), PlayerPosition());
      if (d < best) {
        best = d;
        nearest = c;
      }
    }
    // The nearest point is only a stepping stone whose fallback list is drawn from below. With no
    // candidate left, the previously chosen point serves instead.
    if (nearest) chosenStalkPoint = nearest;
    if (StalkPoint* from = chosenStalkPoint.get()) {
      if (from->hideBackStalkPoint.empty()) {
        lb::Log::Error("VelmoraAI: stalk point " + from->gameObject().name() + " has no fallback points");
        chosenStalkPoint = nullptr;
      } else {
        const int pick = engine().random().Range(0, static_cast<int>(from->hideBackStalkPoint.size()));
        StalkPoint* fallback = from->hideBackStalkPoint[static_cast<size_t>(pick)].get();
        // Checked before she commits to it: one that does not hide her from the player would be
        // refused by her next step, and she would go back and forth between finding and moving.
        chosenStalkPoint = fallback && CheckIfStalkPointIsStillValid(*fallback) ? fallback : nullptr;
      }
    }
  }
  co_await lb::NextFrame{};
  searchingForStalkPoints = false;
}

// ---------------------------------------------------------------- the next search waypoint

Waypoint* VelmoraAI::GetNextPointToSearch() {
  candidates_.clear();
  if (Waypoints) {
    const lb::Vector3 here = transform().position();
    int index = 0;
    const int count = static_cast<int>(Waypoints->Waypoints.size());
    // FirstCandidate indexes this list by group position, so it must cover the whole group even if
    // the group has grown or was absent at start-up.
    if (static_cast<int>(chosenAt_.size()) < count) chosenAt_.resize(static_cast<size_t>(count), -1e9);
    for (int group = 0; group < count; ++group) {
      const auto& go = Waypoints->Waypoints[static_cast<size_t>(group)];
      Waypoint* w = go ? go->GetComponent<Waypoint>() : nullptr;
      if (!w) continue;
      const lb::Vector3 at = go->transform().position();
      // The straight distance is tested first because it spares a path query: a walk cannot be
      // shorter than the straight line.
      if (lb::Vector3::Distance(here, at) >= maxDistanceToMoveForSearch) continue;
      w->wayPointDistanceWithPath = GetDistanceWithNavmeshPathFinding(here, at);
      if (w->wayPointDistanceWithPath >= maxDistanceToMoveForSearch) continue;
      candidates_.push_back({w, w->wayPointDistanceWithPath, index++, group});
    }
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    // std::sort does not keep equal elements in order, so the index breaks ties and makes the
    // result repeatable.
    return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
  });
  // One coin toss sets the scan direction for both passes, so she heads for either the far or the
  // near end of her reach.
  const bool farthestFirst = engine().random().Range(0, 2) == 0;
  Waypoint* chosen = FirstCandidate(farthestFirst, true);
  // Everything within reach searched of late: she sets off for the part of the school she has
  // searched longest ago.
  if (!chosen && !candidates_.empty()) chosen = StalestWaypoint();
  // Last resort: recently chosen waypoints are allowed again, though those in lastPointsVisited
  // are still skipped.
  if (!chosen) chosen = FirstCandidate(farthestFirst, false);
  // An empty choice is remembered too and pushes out an older entry. With a limit of 3, three
  // empty choices in a row forget every earlier waypoint, making them eligible again.
  lastPointsVisited.emplace_back(chosen ? &chosen->gameObject() : nullptr);
  if (static_cast<int>(lastPointsVisited.size()) > numberOflastPoints)
    lastPointsVisited.erase(lastPointsVisited.begin());
  return chosen;
}

Waypoint* VelmoraAI::StalestWaypoint() {
  if (!Waypoints) return nullptr;
  const double now = time().time;
  Waypoint* stalest = nullptr;
  // Starting here admits only waypoints older than the window. At time 200 the bound is 110: one
  // chosen at 100 qualifies, one chosen at 150 does not. Each match lowers the bound, so the
  // oldest wins and ties keep the first.
  double oldest = now - kRecentSearchSeconds;
  for (size_t group = 0; group < Waypoints->Waypoints.size() && group < chosenAt_.size(); ++group) {
    const auto& go = Waypoints->Waypoints[group];
    Waypoint* w = go ? go->GetComponent<Waypoint>() : nullptr;
    if (!w || w->wayPointType != WayPointType::Normal || chosenAt_[group] >= oldest) continue;
    oldest = chosenAt_[group];
    stalest = w;
  }
  if (stalest) {
    for (size_t group = 0; group < Waypoints->Waypoints.size(); ++group) {
      // The same object may be listed more than once in the group, so each of its entries gets the
      // new time. Otherwise a second entry would still look stale.
      if (Waypoints->Waypoints[group].get() == &stalest->gameObject()) chosenAt_[group] = now;
    }
  }
  return stalest;
}

Waypoint* VelmoraAI::FirstCandidate(bool farthestFirst, bool skipRecent) {
  auto remembered = [this](const Waypoint& w) {
    for (const auto& seen : lastPointsVisited) {
      if (seen && seen.get() == &w.gameObject()) return true;
    }
    return false;
  };
  const double now = time().time;
  const int n = static_cast<int>(candidates_.size());
  for (int k = 0; k < n; ++k) {
    // Candidates are sorted nearest first, so the far scan reads them backwards: with three of
    // them the order is 2, 1, 0.
    const Candidate& c = candidates_[static_cast<size_t>(farthestFirst ? n - 1 - k : k)];
    Waypoint* w = c.waypoint;
    if (remembered(*w)) continue;
    // A reference, so that the time written on success below lands in the shared list.
    double& chosenAt = chosenAt_[static_cast<size_t>(c.group)];
    if (skipRecent && now - chosenAt < kRecentSearchSeconds) continue;
    // A room's own waypoint is searched only while the player is in that (unlocked) room.
    const bool open =
        w->wayPointType == WayPointType::Normal || (w->room && w->room->playerInRoom && !w->room->isLockedRoom);
    Waypoint* chosen = open ? w : nullptr;
    if (chosen) chosenAt = now;
    // A closed room waypoint therefore ends the scan with null, and the caller moves on to its
    // next way of choosing.
    return chosen;  // the first candidate not skipped decides alone
  }
  return nullptr;
}

int VelmoraAI::NextWaypoint() {
  const int n = Waypoints ? static_cast<int>(Waypoints->Waypoints.size()) : 0;
  // Wraps round the group: with 4 entries, 3 is followed by 0. The test for an empty group also
  // prevents a division by zero.
  waypoint = n > 0 ? (waypoint + 1) % n : 0;
  return waypoint;
}

// ---------------------------------------------------------------- probes

AIInteractibleObject* VelmoraAI::DetectAlong(const lb::Vector3& direction, const char* name, float range) const {
  lb::RaycastHit hit;
  const lb::Vector3 origin = transform().position() + lb::Vector3::up() * kProbeHeight;
  if (!engine().Get<lb::PhysicsWorld>().Raycast(origin, direction, hit, range, mask)) return nullptr;
  lb::GameObject* go = hit.gameObject();
  if (!go || go->name() != name) return nullptr;
  return go->GetComponent<AIInteractibleObject>();
}

AIInteractibleObject* VelmoraAI::DetectObjectWithName(const char* name, float range) const {
  return DetectAlong(transform().forward(), name, range);
}

AIInteractibleObject* VelmoraAI::DetectDoor() const {
  // The side probes are used only when she has lost sight of the player in one of these three
  // states. Otherwise a door beside her is ignored and only one straight ahead counts.
  const bool lookAround =
      !PlayerCanDetectAI() &&
      (currentState_ == AIState::Attacking || currentState_ == AIState::FoundYou || currentState_ == AIState::Kill);
  if (AIInteractibleObject* door = DetectAlong(transform().forward(), "door", 2.0f)) return door;
  if (!lookAround) return nullptr;
  if (AIInteractibleObject* door = DetectAlong(transform().right(), "door", 2.0f)) return door;
  return DetectAlong(-transform().right(), "door", 2.0f);
}

bool VelmoraAI::DetectSolidObjectsAround() const {
  const auto& physics = engine().Get<lb::PhysicsWorld>();
  const lb::Vector3 origin = transform().position() + lb::Vector3::up() * kProbeHeight;
  const lb::Vector3 f = transform().forward(), r = transform().right();
  int hits = 0;
  for (const lb::Vector3& d : {f, -f, r, -r}) {
    if (physics.Raycast(origin, d, 1.0f, mask)) ++hits;
  }
  // At least three of the four sides must be blocked within 1 m: a corner with two walls gives
  // false, a dead end gives true.
  return hits > 2;
}
