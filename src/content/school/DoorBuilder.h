#pragma once
// Doors: the frame, the leaf (hinged at the gap's low end, under a "Hinge" object holding its
// closed pose, tagged "Door" on the Interact layer) with its DynamicObject, clips and navmesh
// obstacle, one collider per face with its DynamicNode, the standing spot on each side and the
// door's AIInteractibleObject; planks across a jammed door. Leaves are named after the room ("A1 door", "A1 door1",
// ...) unless the layout names them.
#include <string>

#include "content/SchoolLayout.h"

namespace lb {
class GameObject;
}

class AIRoom;
class AIInteractibleObject;
class DynamicObject;

namespace content {

struct RoomSite;
struct SchoolBuildContext;
struct WallFrame;

class DoorBuilder {
 public:
  explicit DoorBuilder(SchoolBuildContext& context) : context_(context) {}

  // Every door in the room's walls, listed in the room's doors (the first is its main door).
  void BuildRoomDoors(const RoomSite& site);
  // One door standing in the wall `f` at `d.at`, swung open by d.openAngle towards f.inward.
  AIInteractibleObject* BuildDoor(lb::GameObject* parent, const LayoutDoor& d, const WallFrame& f, AIRoom* room,
                                  const std::string& defaultName);

 private:
  static constexpr const char* kDoorOpen = "DoorOpen";  // clips of assets/animation/world.json
  static constexpr const char* kDoorOpenOther = "DoorOpenOther";
  static constexpr const char* kDoorClose = "DoorClose";
  static constexpr const char* kDoorCloseOther = "DoorCloseOther";
  static constexpr const char* kDoorRattle = "DoorLockedRattle";

  DynamicObject* AddDoorObject(lb::GameObject& leaf, const LayoutDoor& d, const AIRoom* room);
  void NailPlanks(lb::GameObject* parent, const LayoutDoor& d, const WallFrame& f, DynamicObject& door);

  SchoolBuildContext& context_;
};

}  // namespace content
