#pragma once
// The stalker's markers: the room manager and the groups (search waypoints, watching spots and
// their fallbacks), each room's key spots, waiting and lurking spots, room waypoint and door
// watching spot, the search waypoints along the halls, the layout's own watching spots, and the
// patrol points with their spawner. Positions of a room's markers are local to its corner.
#include "content/SchoolLayout.h"

class AIRoom;

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class MarkerBuilder {
 public:
  explicit MarkerBuilder(SchoolBuildContext& context) : context_(context) {}

  // "AIRoomManager", "Waypoints", "StalkPoints" and "StalkPointFallbacks" under the root; sets
  // the context's marker parents.
  void BuildGroups();
  // The room's "KeySpots" object with its key spots, then its waiting spots (the first outside
  // the main door, the rest ambush spots inside) and lurking spots, all listed in the room.
  void BuildRoomSpots(const RoomSite& site);
  // The room's waypoint, when it has one; listed as the room's roomPoint.
  void BuildRoomWaypoint(const RoomSite& site);
  // The watching spot that looks into the room through its door, when it has one.
  void BuildRoomStalkPoint(const RoomSite& site);
  // Search waypoints along the long axis of one hall rectangle, the first half a spacing in from
  // the end, at least one.
  void BuildHallWaypoints(const LayoutHall& hall, const LayoutRect& rect);
  // The layout's watching spots that belong to no room.
  void BuildStalkPoints();
  // "PatrolPoints" and the "AISpawner" with its spots; nothing when the layout has neither.
  void BuildPatrolMarkers();

 private:
  // A watching spot (world positions) with its eye, pointer and fallbacks, listed in the group.
  void BuildStalkPoint(const LayoutStalkPoint& s, AIRoom* room);

  SchoolBuildContext& context_;
};

}  // namespace content
