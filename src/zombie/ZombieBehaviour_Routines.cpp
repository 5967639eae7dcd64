// ZombieBehaviour: the waypoint walk, the pauses, the patrol-point search, the noise reaction and
// the turn on the spot.
#include <algorithm>
#include <cmath>

#include "effects/ImpactEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "zombie/ZombieBehaviour.h"

int ZombieBehaviour::WaypointCount() const { return Waypoints ? Waypoints->transform().childCount() : 0; }

lb::Vector3 ZombieBehaviour::WaypointPosition(int index) const {
  const int count = WaypointCount();
  if (count == 0) return transform().position();
  return Waypoints->transform().GetChild(((index % count) + count) % count)->position();
}

void ZombieBehaviour::NextWaypoint() {
  const int count = WaypointCount();
  if (count == 0) return;
  if (randomPatrol && count >= 2)
    waypoint = rand_.Range(0, count);
  else
    waypoint = (waypoint + 1) % count;
}

// On arrival: on to the next waypoint, or with `waypointPatrol` first a pause there of a whole
// number of seconds drawn in `patrolTime`.
void ZombieBehaviour::WaypointWalk() {
  if (WaypointCount() == 0) {
    SetAnim(npcStates::Patrol);
    rootPosition = true;
    return;
  }
  if (animState != npcStates::Walk) Walk(WaypointPosition(waypoint));
  if (!Arrived()) return;
  if (waypointPatrol && !patrolPending) {
    patrolPending = true;
    StartCoroutine(Pause(std::round(rand_.Range(patrolTime.x, patrolTime.y))));
    return;
  }
  NextWaypoint();
  Walk(WaypointPosition(waypoint));
}

lb::Routine ZombieBehaviour::Pause(float seconds) {
  SetAnim(npcStates::Patrol);
  rootPosition = patrol = true;
  const bool resumeWalk = patrolPending;
  co_await lb::WaitForSeconds{seconds};
  patrol = patrolPending = isAttracted = false;
  if (resumeWalk) {
    NextWaypoint();
    Walk(WaypointPosition(waypoint));
  }
}

lb::Routine ZombieBehaviour::PatrolPointSearch() {
  SetAnim(npcStates::Patrol);
  co_await lb::WaitForSeconds{kSearchDelay};
  Walk(patrolPointPos);
  co_await lb::NextFrame{};
  co_await lb::WaitUntil{[this] { return Arrived(); }};
  SetAnim(npcStates::Patrol);
  rootPosition = true;
  co_await lb::WaitForSeconds{patrolPointTime};
  patrol = false;
  patrolPointPos = lb::Vector3::zero();
}

void ZombieBehaviour::SoundAttract(const lb::Vector3& at) {
  patrol = false;
  isAttracted = true;
  patrolPending = false;
  StopAllCoroutines();
  isTurning = turn = false;
  TurnTowards(at);
  StartCoroutine(SoundAttractRoutine(at));
}

lb::Routine ZombieBehaviour::SoundAttractRoutine(lb::Vector3 at) {
  patrol = true;
  co_await lb::WaitWhile{[this] { return turn; }};
  if (lb::Vector3::Distance(transform().position(), at) >= kRunFromNoise)
    Run(at);
  else
    Walk(at);
  co_await lb::NextFrame{};
  co_await lb::WaitUntil{
      [this, at] { return lb::Vector3::Distance(transform().position(), at) <= changeStateDistance || Arrived(); }};
  SetAnim(npcStates::Patrol);
  rootPosition = true;
  co_await lb::WaitForSeconds{kNoiseWait};
  const float angle = static_cast<float>(rand_.Range(90, 180)) * (rand_.Range(0, 2) == 0 ? -1.0f : 1.0f);
  TurnTowards(transform().position() + lb::Quaternion::Euler(0.0f, angle, 0.0f) * transform().forward());
  co_await lb::WaitWhile{[this] { return turn; }};
  SetAnim(npcStates::Patrol);
  rootPosition = true;
  co_await lb::WaitForSeconds{kNoiseWait};
  patrol = isAttracted = patrolPending = false;
}

void ZombieBehaviour::TurnTowards(const lb::Vector3& target) {
  if (turn) return;
  StartCoroutine(Turning(target));
}

// A turn on the spot at kTurnSpeed, the agent held; a wide one (45 degrees or more) is cut short
// by `turnStateCutTime` as the turn clip would be.
lb::Routine ZombieBehaviour::Turning(lb::Vector3 target) {
  lb::Vector3 to = target - transform().position();
  to.y = 0.0f;
  if (to.sqrMagnitude() < 1e-4f) co_return;
  const lb::Vector3 local = transform().InverseTransformDirection(to.normalized());
  const float angle = std::round(std::atan2(local.x, local.z) * 57.29578f);
  turn = isTurning = true;
  const float start = transform().eulerAngles().y;
  float turned = 0.0f;
  const float goal = std::abs(angle) >= 45.0f ? std::abs(angle) - turnStateCutTime * kTurnSpeed : std::abs(angle);
  while (turned < goal) {
    turned = std::min(goal, turned + kTurnSpeed * time().deltaTime());
    transform().SetRotation(lb::Quaternion::Euler(0.0f, start + std::copysign(turned, angle), 0.0f));
    co_await lb::NextFrame{};
  }
  turn = isTurning = false;
}

// Every sounded impact within `attractionDistance` of the stretch it would sweep a sphere of that
// radius along (`attractionDistance` forward from its feet) is heard and cleared; the first one
// its head has a line to gives the noise. The scene's impact effects are listed once: a frame
// with no impact sounded costs a pass over a few flags, not a 15 m sweep through the building.
bool ZombieBehaviour::NoiseSearch(lb::Vector3& at) {
  if (!impactsListed_) {
    impactsListed_ = true;
    for (ImpactEffect* e : engine().FindObjectsOfType<ImpactEffect>()) impacts_.emplace_back(e);
  }
  const lb::Vector3 from = transform().position();
  const lb::Vector3 to = from + transform().forward() * attractionDistance;
  const auto& physics = engine().Get<lb::PhysicsWorld>();
  bool found = false;
  for (const auto& ref : impacts_) {
    ImpactEffect* impact = ref.get();
    if (!impact || !impact->Impact || !(attractionMask.Contains(impact->gameObject().layer()))) continue;
    const lb::Vector3 p = impact->transform().position();
    const lb::Vector3 seg = to - from;
    const float t = std::clamp(lb::Vector3::Dot(p - from, seg) / std::max(seg.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
    if (lb::Vector3::Distance(p, from + seg * t) > attractionDistance) continue;
    impact->Impact = false;
    if (found) continue;
    lb::RaycastHit line;
    if (physics.Linecast(npcHeadPos, p, line, searchMask) && line.gameObject() &&
        line.gameObject()->GetComponent<ImpactEffect>()) {
      at = p;
      found = true;
    }
  }
  return found;
}
