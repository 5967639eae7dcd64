#pragma once
// The building's shell: the outer walls, each room (its object with the AIRoom, floors cut
// around shaft openings, ceiling and four inset walls with their door gaps) and each hall (its
// object, and per rectangle the floors and ceiling). What stands in a room is made by the other
// builders from the RoomSite this one returns.
#include "content/SchoolLayout.h"
#include "platform/core/Vector3.h"

namespace lb {
class GameObject;
}

class AIRoom;

namespace content {

struct SchoolBuildContext;

// A built room shell, handed to the builders of what stands in the room.
struct RoomSite {
  const LayoutRoom& data;
  lb::GameObject* object;  // the room's object, parent of what stands in it
  AIRoom* room;            // its marker on `object`
  lb::Vector3 corner;      // (xMin, floorY, zMin): the origin of the room's local positions

  // World position of a position given local to the room's corner.
  lb::Vector3 At(const lb::Vector3& local) const { return corner + local; }
};

class RoomBuilder {
 public:
  explicit RoomBuilder(SchoolBuildContext& context) : context_(context) {}

  // Outset walls around the layout's outer rectangle with gaps for its doors and the exit door.
  void BuildOuterWalls();
  RoomSite BuildRoom(const LayoutRoom& data);
  // The hall's object, at its first rectangle's centre; its sections are added one by one.
  lb::GameObject* BuildHall(const LayoutHall& hall);
  // One rectangle of a hall: its floors (tagged with the hall's label and camera) and ceiling.
  void BuildHallSection(lb::GameObject* hallObject, const LayoutHall& hall, const LayoutRect& rect);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
