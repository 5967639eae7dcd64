#pragma once
// Doors: the frame, the leaf (hinged at the gap's low end, tagged "Door" on the Interact layer)
// with its navmesh obstacle and one collider per face, the standing spot on each side and the
// door's AIInteractibleObject. Leaves are named after the room ("A1 door", "A1 door1", ...)
// unless the layout names them.
#include <string>

#include "content/SchoolLayout.h"

namespace lb {
class GameObject;
}

class AIRoom;
class AIInteractibleObject;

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
  SchoolBuildContext& context_;
};

}  // namespace content
