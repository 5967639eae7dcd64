#pragma once
// Switches on a room's wall: the light switch plate (named "<room> switch", listed as the room's
// lightSwitch, with its LightSwitch and rocker) and the building's power lever ("PowerSwitch", a
// Lever whose up and down events switch the game manager's Electricity, with its handle and the
// "PowerIndicator" lamp), each on the Interact layer with an AIInteractibleObject of type Switch
// and its standing spot kSpotOut in front, at floor height.
#include <vector>

namespace lb {
class Light;
}

namespace content {

struct RoomSite;
struct SchoolBuildContext;

class SwitchBuilder {
 public:
  explicit SwitchBuilder(SchoolBuildContext& context) : context_(context) {}

  // Nothing when the room has no light switch.
  void BuildLightSwitch(const RoomSite& site);
  // Wires the room's ceiling lamps to its light switch, or to an undrawn "RoomCircuit" switch
  // when the room has none.
  void ConnectLamps(const RoomSite& site, const std::vector<lb::Light*>& lamps);
  // Nothing when the room has no power lever.
  void BuildPowerSwitch(const RoomSite& site);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
