#pragma once
// A search waypoint. `Room` waypoints mark a room's middle and are closed while the room is locked.
#include "building/BuildingTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIRoom;

class Waypoint : public lb::Component {
  LB_COMPONENT(Waypoint)

 public:
  // Authored as "type"; the member is named apart from Component::type(), the engine's type record.
  WayPointType wayPointType = WayPointType::Normal;
  // Scratch value of the search choice: path length from the stalker, metres.
  float wayPointDistanceWithPath = 0.0f;
  float wayPointDistance = 0.0f;  // declared, not read
  bool pointVisitedBefore = false;
  lb::Ref<AIRoom> room;  // the room of a `Room` waypoint

  // False only for a `Room` waypoint whose room is locked.
  bool IsAccessible() const;

  static void Reflect(lb::ComponentTypeBuilder<Waypoint>& b);
};
