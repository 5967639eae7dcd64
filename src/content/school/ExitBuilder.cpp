/*
 * Builds the exit porch as an AIRoom with its door, floor and trigger, and returns it;
 * BuildKeypad, given this object as parent, unlocks the room's first door.
 */
#include "content/school/ExitBuilder.h"

#include "content/school/DoorBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "platform/core/GameObject.h"
#include "stalker/AIInteractibleObject.h"
#include "stalker/AIRoom.h"

namespace content {

using lb::GameObject;

GameObject* ExitBuilder::BuildExit() {
  const LayoutExit& e = context_.layout.exit;
  GameObject* go = context_.Child(context_.root, "Exit", e.porch.Center());
  auto* room = go->AddComponent<AIRoom>();
  room->roomName = "Exit";
  room->roomType = RoomType::SideRoom;
  WallFrame f = FrameFor(context_.layout.outer.rect, e.door.side, 0.0f, false);
  // Only inward flips; the wall line and base yaw stay. BuildDoor puts DoorSpot1 on the inward
  // side, which is now the porch.
  f.inward = -f.inward;
  LayoutDoor door = e.door;
  if (door.name.empty()) door.name = "ExitDoor";
  room->door.emplace_back(DoorBuilder(context_).BuildDoor(go, door, f, room, door.name));
  Floor(context_, go, "Exit floor", e.porch, 0.0f, AIFloor::Normal, nullptr, "", -1, "concrete");
  context_.Trigger(go, "ExitTrigger", "Untagged", e.volumeCenter, e.volumeSize);
  return go;
}

}  // namespace content
