#pragma once
// Lockers: cabinets the player can stand in, each with back, side and top panels, the inner floor
// tagged as this locker, and the door leaf named exactly "locker" that the stalker and the player
// work (its collider on the leaf object itself, on the Interact layer). Listed in the room's
// lockers in layout order.
#include "platform/core/Vector3.h"

namespace lb {
class GameObject;
}

class AIRoom;
class AIInteractibleObject;

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class LockerBuilder {
 public:
  explicit LockerBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildRoomLockers(const RoomSite& site);

 private:
  // The cabinet "Locker<index>" standing at `base` (world, floor height), facing `yaw`.
  AIInteractibleObject* BuildLocker(lb::GameObject* parent, AIRoom* room, const lb::Vector3& base, float yaw,
                                    int index);

  SchoolBuildContext& context_;
};

}  // namespace content
