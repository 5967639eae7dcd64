/*
 * Builds the school's shell from the layout: the outer walls, the rooms and the halls, each under
 * an object of its own below context_.root. A room is made in one call, while a hall takes two
 * steps: BuildHall makes the parent object and BuildHallSection lays the floor and ceiling of one
 * rectangle under it.
 */
#include "content/school/RoomBuilder.h"

#include <vector>

#include "building/AIRoom.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void RoomBuilder::BuildOuterWalls() {
  GameObject* walls = context_.Child(context_.root, "OuterWalls", Vector3::zero());
  const auto& o = context_.layout.outer;
  std::vector<const LayoutDoor*> doors;
  for (const auto& d : o.doors) doors.push_back(&d);
  // The exit is kept apart from the outer doors in the layout, but needs its opening in the same
  // walls.
  doors.push_back(&context_.layout.exit.door);
  WallsAround(context_, walls, "OuterWall", o.rect, 0.0f, o.height, false, doors);
}

RoomSite RoomBuilder::BuildRoom(const LayoutRoom& data) {
  GameObject* go = context_.Child(context_.root, data.name, data.rect.Center(data.floorY));
  auto* room = go->AddComponent<AIRoom>();
  room->roomName = data.name;
  room->roomType = data.type;

  Floors(context_, go, data.name + " floor", data.rect, data.floorY, AIFloor::Room, room, data.name, -1);
  Slab(context_, go, "Ceiling", data.rect, data.floorY + data.ceiling);
  std::vector<const LayoutDoor*> doors;
  for (const auto& d : data.doors) doors.push_back(&d);
  WallsAround(context_, go, "Wall", data.rect, data.floorY, data.ceiling, true, doors);
  // The last value is the room's floor corner, the same point PropsBuilder measures its offsets
  // from.
  return {data, go, room, {data.rect.xMin, data.floorY, data.rect.zMin}};
}

GameObject* RoomBuilder::BuildHall(const LayoutHall& hall) {
  // The hall must have at least one rectangle, as front() on an empty list is undefined.
  return context_.Child(context_.root, "Hall " + hall.label, hall.rects.front().Center());
}

void RoomBuilder::BuildHallSection(GameObject* hallObject, const LayoutHall& hall, const LayoutRect& rect) {
  Floors(context_, hallObject, "Hall " + hall.label + " floor", rect, 0.0f, AIFloor::Hall, nullptr, hall.label,
         hall.camera);
  Slab(context_, hallObject, "Ceiling", rect, hall.ceiling);
}

}  // namespace content
