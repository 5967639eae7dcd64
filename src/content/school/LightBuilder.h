#pragma once
// Lighting: the night settings with the moon's directional light, the ceiling lamps of rooms and
// halls, and the rooms' stand-alone lamps. Ceiling lamps start switched off (the building's power
// is off when a game starts): each is a point light with a WallLamp and its glowing shade, wired
// to the room's light switch; a hall's lamps hang on an undrawn "HallCircuit" switch that only the
// power works. Stand-alone lamps ("Lamp", on the Interact layer) are the player's to switch; a
// flickering one loops its flicker clip while on.
#include <vector>

#include "content/SchoolLayout.h"
#include "platform/core/Vector3.h"

namespace lb {
class GameObject;
class Light;
}  // namespace lb

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class LightBuilder {
 public:
  explicit LightBuilder(SchoolBuildContext& context) : context_(context) {}

  // The ambient, fog and "Moonlight" object of the unpowered building.
  void BuildNightLighting();
  // The room's "CeilingLights" object, at the ceiling's centre, with a lamp per layout light;
  // returns their lights for the room's switch.
  std::vector<lb::Light*> BuildRoomLamps(const RoomSite& site);
  void BuildHallLamps(lb::GameObject* hallObject, const LayoutHall& hall);
  void BuildStandLamps(const RoomSite& site);

 private:
  // A "CeilingLight" at `at` (world), lit when `on`.
  lb::Light* BuildLamp(lb::GameObject* parent, const lb::Vector3& at, bool on);

  SchoolBuildContext& context_;
};

}  // namespace content
