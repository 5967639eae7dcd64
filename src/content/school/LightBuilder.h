#pragma once
// Lighting: the night settings with the moon's directional light, and the ceiling lamps of rooms
// and halls. Lamps start switched off (the building's power is off when a game starts; the
// power system lights them), each a point light with its shade.
#include "content/SchoolLayout.h"
#include "platform/core/Vector3.h"

namespace lb {
class GameObject;
}

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class LightBuilder {
 public:
  explicit LightBuilder(SchoolBuildContext& context) : context_(context) {}

  // The ambient, fog and "Moonlight" object of the unpowered building.
  void BuildNightLighting();
  // The room's "CeilingLights" object, at the ceiling's centre, with a lamp per layout light.
  void BuildRoomLamps(const RoomSite& site);
  void BuildHallLamps(lb::GameObject* hallObject, const LayoutHall& hall);

 private:
  // A "CeilingLight" at `at` (world), lit when `on`.
  void BuildLamp(lb::GameObject* parent, const lb::Vector3& at, bool on);

  SchoolBuildContext& context_;
};

}  // namespace content
