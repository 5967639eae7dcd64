/*
 * Tells whether a search waypoint may be used, reading the room's lock on each call so that a
 * later change counts at once.
 */
#include "building/Waypoint.h"

#include "building/AIRoom.h"

bool Waypoint::IsAccessible() const {
  if (wayPointType != WayPointType::Room) return true;
  // A `Room` waypoint with no room linked counts as open.
  return !(room && room->isLockedRoom);
}

void Waypoint::Reflect(lb::ComponentTypeBuilder<Waypoint>& b) {
  b.Field("type", &Waypoint::wayPointType);
  b.Field("wayPointDistanceWithPath", &Waypoint::wayPointDistanceWithPath);
  b.Field("wayPointDistance", &Waypoint::wayPointDistance);
  b.Field("pointVisitedBefore", &Waypoint::pointVisitedBefore);
}
