/*
 * Tests at start-up whether markers can be walked to, and repairs the scene where they cannot.
 * Start gathers the markers and passes them to Check, which asks Reaches for a path and then
 * keeps, moves or destroys the marker. Check records what it did in the moved and removed lists,
 * and Start joins them into a single log entry at the end.
 */
#include "content/school/MarkerReach.h"

#include <cmath>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/PatrolPoint.h"
#include "building/StalkPoint.h"
#include "building/Waypoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavigationWorld.h"

namespace content {

namespace {

std::string Where(const lb::Vector3& p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

}  // namespace

void MarkerReach::Reflect(lb::ComponentTypeBuilder<MarkerReach>&) {}

bool MarkerReach::Reaches(lb::NavigationWorld& navigation, const lb::Vector3& start, const lb::Vector3& at) {
  lb::NavMeshPath path;
  // The test for no corners also protects the back() call below.
  if (!navigation.CalculatePath(start, at, lb::kNavMeshAllAreas, path) || path.corners.empty()) return false;
  const lb::Vector3 end = path.corners.back();
  const float sideways = std::hypot(end.x - at.x, end.z - at.z);
  // Finding a path is not enough, as its end may lie away from the marker. A key 2 m up a shelf
  // whose path ends 0.6 m to the side counts as reached; at 1.2 m to the side it does not.
  return sideways <= kReachSideways && std::fabs(end.y - at.y) <= kReachUpright;
}

void MarkerReach::Check(lb::NavigationWorld& navigation, lb::GameObject* marker, const std::string& what,
                        const lb::Vector3& start) {
  if (!marker) return;
  // A copy, so the log text can still give the old position after the marker has moved.
  const lb::Vector3 at = marker->transform().position();
  if (Reaches(navigation, start, at)) return;
  lb::NavMeshHit hit;
  // A nearby navmesh point may lie on an island cut off from the start, so it must pass the path
  // test itself before the marker goes there.
  if (navigation.SamplePosition(at, hit, kMoveRadius) && Reaches(navigation, start, hit.position)) {
    marker->transform().SetPosition(hit.position);
    moved.push_back(what + " " + Where(at) + " to " + Where(hit.position));
    return;
  }
  removed.push_back(what + " " + Where(at));
  engine().Destroy(marker);
}

void MarkerReach::Start() {
  auto& navigation = engine().Get<lb::NavigationWorld>();
  if (!navigation.hasNavMesh()) {
    lb::Log::Error("MarkerReach: no navmesh; the school's markers are not checked");
    return;
  }
  for (Waypoint* w : engine().FindObjectsOfType<Waypoint>(true)) Check(navigation, &w->gameObject(), "waypoint", from);
  for (StalkPoint* s : engine().FindObjectsOfType<StalkPoint>(true))
    Check(navigation, &s->gameObject(), "stalk point " + s->gameObject().name(), from);
  for (AIRoom* r : engine().FindObjectsOfType<AIRoom>(true)) {
    for (const auto& p : r->keySpawnPoints) Check(navigation, p.get(), "key spot in " + r->roomName, from);
    for (const auto& p : r->pointsForWaitingPlayer) Check(navigation, p.get(), "waiting spot of " + r->roomName, from);
    for (const auto& p : r->pointsForWaitingInside) Check(navigation, p.get(), "lurking spot in " + r->roomName, from);
    for (const auto& locker : r->lockers) {
      if (!locker) continue;
      for (const auto& p : locker->pointsOfInteraction)
        Check(navigation, p.get(), "locker spot in " + r->roomName, from);
    }
  }
  const std::vector<PatrolPoint*> patrol = engine().FindObjectsOfType<PatrolPoint>(true);
  // Paths start at the first patrol point, read afresh each time, so if that point is moved the
  // later ones are measured from its new place. With no patrol points the loop body never runs and
  // front() is not called.
  for (PatrolPoint* p : patrol)
    Check(navigation, &p->gameObject(), "patrol point", patrol.front()->transform().position());
  if (moved.empty() && removed.empty()) return;
  std::string text = "MarkerReach: markers no path reaches:";
  for (const std::string& m : moved) text += " moved " + m + ";";
  for (const std::string& r : removed) text += " removed " + r + ";";
  lb::Log::Error(text);
}

}  // namespace content
