/*
 * Places the invisible markers that the stalker's behaviour reads, as empty objects with
 * components, and links them to rooms and groups. BuildGroups has to run first, because the other
 * methods hang their markers on the parents it stores in the shared context. Room markers are
 * converted from room to world coordinates here, while hall, patrol and free watching spots are
 * already in world coordinates. Both kinds of watching spot go through BuildStalkPoint, which also
 * builds their fallbacks.
 */
#include "content/school/MarkerBuilder.h"

#include <algorithm>
#include <cmath>

#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/AISpawner.h"
#include "building/PatrolPoint.h"
#include "building/StalkPoint.h"
#include "building/StalkPointGroup.h"
#include "building/Waypoint.h"
#include "building/WaypointGroup.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"

namespace content {
namespace {

constexpr float kEyeHeight = 1.6f;       // metres above a watching spot
constexpr float kShaftClearance = 1.0f;  // metres between a hall waypoint and a shaft's rim

}  // namespace

using lb::GameObject;
using lb::Vector3;

void MarkerBuilder::BuildGroups() {
  GameObject* manager = context_.Child(context_.root, "AIRoomManager", Vector3::zero());
  manager->AddComponent<AIRoomManager>();
  context_.waypoints = context_.Child(context_.root, "Waypoints", Vector3::zero());
  context_.waypoints->AddComponent<WaypointGroup>();
  context_.stalkPoints = context_.Child(context_.root, "StalkPoints", Vector3::zero());
  // The group component is kept as well as its object, because BuildStalkPoint adds to its list
  // directly.
  context_.stalkPointGroup = context_.stalkPoints->AddComponent<StalkPointGroup>();
  context_.stalkPointFallbacks = context_.Child(context_.root, "StalkPointFallbacks", Vector3::zero());
}

void MarkerBuilder::BuildRoomSpots(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  AIRoom* room = site.room;
  GameObject* keys = context_.Child(site.object, "KeySpots", data.rect.Center(data.floorY));
  for (const auto& k : data.keySpots) room->keySpawnPoints.emplace_back(context_.Child(keys, "KeySpot", site.At(k)));
  for (size_t i = 0; i < data.waitingForPlayer.size(); ++i) {
    // The order in the layout carries meaning: entry 0 becomes the spot outside the door, and
    // later entries become ambush spots.
    const char* name = i == 0 ? "WaitOutsideDoor" : "AmbushSpot";
    room->pointsForWaitingPlayer.emplace_back(context_.Child(site.object, name, site.At(data.waitingForPlayer[i])));
  }
  for (const auto& p : data.waitingInside) {
    room->pointsForWaitingInside.emplace_back(context_.Child(site.object, "LurkSpot", site.At(p)));
  }
}

void MarkerBuilder::BuildRoomWaypoint(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  if (!data.hasWaypoint) return;
  GameObject* wp = context_.Child(context_.waypoints, "RoomWaypoint " + data.name, site.At(data.waypoint));
  auto* w = wp->AddComponent<Waypoint>();
  w->wayPointType = WayPointType::Room;
  w->room = site.room;
  // The link runs both ways: the waypoint knows its room and the room knows its waypoint.
  site.room->roomPoint = w;
}

void MarkerBuilder::BuildRoomStalkPoint(const RoomSite& site) {
  if (!site.data.hasDoorStalkPoint) return;
  // Works on a copy, since the layout is const and its positions are room-local. The fallbacks
  // need the same conversion, as BuildStalkPoint uses all positions as they come.
  LayoutStalkPoint s = site.data.doorStalkPoint;
  s.at = site.At(s.at);
  for (auto& fb : s.fallbacks) fb.at = site.At(fb.at);
  BuildStalkPoint(s, site.room);
}

// Divides the long axis into equal steps and puts a waypoint in the middle of each. The count is
// rounded down, so steps are stretched rather than squeezed: a 20 m hall with 6 m spacing gets 3
// steps of 6.67 m, with waypoints at 3.33, 10 and 16.67. A 4 m hall would round to 0 and is raised
// to one waypoint at 2 m. A square rectangle runs along x.
void MarkerBuilder::BuildHallWaypoints(const LayoutHall& hall, const LayoutRect& r) {
  const bool alongX = r.width() >= r.depth();
  const float length = alongX ? r.width() : r.depth();
  const int count = std::max(1, static_cast<int>(std::floor(length / hall.waypointSpacing)));
  const float step = length / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    float u = step * (i + 0.5f);
    // A hall may run past a shaft's open top (the elevator shaft at the end of hall D): the
    // waypoint steps along the hall to the nearer side of the shaft, onto the floor.
    for (const LayoutShaft& shaft : context_.layout.shafts) {
      // The shaft's near and far rims are measured from the hall's start, the same scale as u.
      const float lo = alongX ? shaft.rect.xMin - r.xMin : shaft.rect.zMin - r.zMin;
      const float hi = alongX ? shaft.rect.xMax - r.xMin : shaft.rect.zMax - r.zMin;
      const float across = alongX ? (r.zMin + r.zMax) * 0.5f : (r.xMin + r.xMax) * 0.5f;
      const bool acrossIn = alongX ? across > shaft.rect.zMin && across < shaft.rect.zMax
                                   : across > shaft.rect.xMin && across < shaft.rect.xMax;
      // Leaves u alone when the hall's centre line misses the shaft, or when the waypoint is
      // already a clearance away from both rims.
      if (!acrossIn || u <= lo - kShaftClearance || u >= hi + kShaftClearance) continue;
      const bool before = u - lo < hi - u && lo - kShaftClearance > 0.0f;
      // The near side wins if it is closer and still inside the hall, and also when the far side
      // would leave the hall. In a 20 m hall with a shaft from 17 to 19, a waypoint at 16.67 moves
      // to 16; one at 18.5 is closer to the far rim, but 19 + 1 reaches the hall's end, so it goes
      // to 16 too. Later shafts are tested against the moved u.
      u = before || hi + kShaftClearance >= length ? lo - kShaftClearance : hi + kShaftClearance;
    }
    const Vector3 p = alongX ? Vector3{r.xMin + u, 0.0f, (r.zMin + r.zMax) * 0.5f}
                             : Vector3{(r.xMin + r.xMax) * 0.5f, 0.0f, r.zMin + u};
    context_.Child(context_.waypoints, "Waypoint " + hall.label, p)->AddComponent<Waypoint>();
  }
}

void MarkerBuilder::BuildStalkPoints() {
  for (const auto& s : context_.layout.stalkPoints) BuildStalkPoint(s, nullptr);
}

void MarkerBuilder::BuildPatrolMarkers() {
  const SchoolLayout& layout = context_.layout;
  if (layout.patrolPoints.empty() && layout.zombieSpots.empty()) return;
  GameObject* go = context_.Child(context_.root, "PatrolPoints", Vector3::zero());
  for (const auto& p : layout.patrolPoints) {
    auto* patrol = context_.Child(go, "PatrolPoint", p.at, p.yaw)->AddComponent<PatrolPoint>();
    patrol->radius = layout.patrolRadius;
  }
  // Made even when the layout has patrol points but no spawn spots; its list then stays empty.
  GameObject* spawnerGo = context_.Child(context_.root, "AISpawner", Vector3::zero());
  auto* spawner = spawnerGo->AddComponent<AISpawner>();
  for (const auto& p : layout.zombieSpots) {
    spawner->randomPositions.emplace_back(context_.Child(spawnerGo, "SpawnSpot", p));
  }
}

void MarkerBuilder::BuildStalkPoint(const LayoutStalkPoint& s, AIRoom* room) {
  // The side is read from the spot's name, case-sensitively: a name containing "Right" leans
  // right, and other names lean left. Renaming a spot in the layout can therefore flip its side.
  const bool right = s.name.find("Right") != std::string::npos;
  // The eye spot, leaning out to the side of her pose.
  auto eye = [&](const Vector3& at, float yaw) {
    // At yaw 0 with a peek of 0.4, the eye is 1.6 m up and 0.4 m towards +x for a right-hand spot,
    // or towards -x for a left-hand one. Fallbacks use the side and peek of the spot they belong
    // to.
    const Vector3 side = lb::Quaternion::Euler(0, yaw, 0) * Vector3::right() * (right ? s.peek : -s.peek);
    return at + Vector3::up() * kEyeHeight + side;
  };
  GameObject* go = context_.Child(context_.stalkPoints, s.name, s.at, s.yaw);
  auto* point = go->AddComponent<StalkPoint>();
  GameObject* mid = context_.Child(go, "midPoint", eye(s.at, s.yaw));
  GameObject* pointer = context_.Child(go, "pointer", s.at, s.yaw);
  point->midPoint = mid;
  point->pointer = pointer;
  point->isDoorStalkPoint = s.door;
  point->isStalkingRight = right;
  point->roomStalkPoint = room;
  // Main spots are listed in the group here; fallbacks are not, and are reached through
  // hideBackStalkPoint. Nor do fallbacks get the door, side or room values set above.
  context_.stalkPointGroup->StalkPoints.emplace_back(point);
  for (const auto& fb : s.fallbacks) {
    GameObject* fgo = context_.Child(context_.stalkPointFallbacks, s.name + " fallback", fb.at, fb.yaw);
    auto* f = fgo->AddComponent<StalkPoint>();
    f->midPoint = context_.Child(fgo, "midPoint", eye(fb.at, fb.yaw));
    f->pointer = context_.Child(fgo, "pointer", fb.at, fb.yaw);
    point->hideBackStalkPoint.emplace_back(f);
  }
  // A search that finds no spot at all keeps the spot it chose before, which may be a fallback,
  // and moves on to one of that spot's fallbacks: a fallback falls back to its siblings.
  for (const auto& f : point->hideBackStalkPoint) f->hideBackStalkPoint = point->hideBackStalkPoint;
}

}  // namespace content
