/*
 * Builds the porch room before its door, because DoorBuilder reads the room's type to choose the
 * kind of key and stores the room in the door's markers. The finished leaf then goes to both the
 * room's door list and the end-game trigger.
 */
#include "content/school/ExitBuilder.h"

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "content/school/DoorBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "effects/EndGameTrigger.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;

GameObject* ExitBuilder::BuildExit() {
  const LayoutExit& e = context_.layout.exit;
  GameObject* go = context_.Child(context_.root, "Exit", e.porch.Center());
  auto* room = go->AddComponent<AIRoom>();
  room->roomName = "Exit";
  room->roomType = RoomType::SideRoom;
  WallFrame f = FrameFor(context_.layout.outer.rect, e.door.side, 0.0f, false);
  // Turned round so that inward points onto the porch: DoorBuilder then puts DoorSpot1 outside,
  // and DoorSpot0 and any planks on the building's side.
  f.inward = -f.inward;
  LayoutDoor door = e.door;
  if (door.name.empty()) door.name = "ExitDoor";
  AIInteractibleObject* leaf = DoorBuilder(context_).BuildDoor(go, door, f, room, door.name);
  room->door.emplace_back(leaf);
  Floor(context_, go, "Exit floor", e.porch, 0.0f, AIFloor::Normal, nullptr, "", -1, "concrete");
  GameObject* volume = context_.Trigger(go, "ExitTrigger", scene_tag::Untagged, e.volumeCenter, e.volumeSize);
  volume->AddComponent<EndGameTrigger>()->exitDoor = &leaf->gameObject();
  return go;
}

}  // namespace content
