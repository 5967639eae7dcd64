#pragma once
// Switches on a room's wall: the light switch plate (named "<room> switch", listed as the room's
// lightSwitch) and the building's power lever ("PowerSwitch"), each on the Interact layer with an
// AIInteractibleObject of type Switch and its standing spot kSpotOut in front, at floor height.
namespace content {

struct RoomSite;
struct SchoolBuildContext;

class SwitchBuilder {
 public:
  explicit SwitchBuilder(SchoolBuildContext& context) : context_(context) {}

  // Nothing when the room has no light switch.
  void BuildLightSwitch(const RoomSite& site);
  // Nothing when the room has no power lever.
  void BuildPowerSwitch(const RoomSite& site);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
