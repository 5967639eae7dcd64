/*
 * Puts the light switch and the power switch into a finished room, each only if the layout asks
 * for it. Both are boxes on the interact layer with an AIInteractibleObject that refers to the
 * room and to a standing spot in front. The RoomSite supplies the parent, the marker and the
 * conversion from room-local positions.
 */
#include "content/school/SwitchBuilder.h"

#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"
#include "stalker/AIInteractibleObject.h"
#include "stalker/AIRoom.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void SwitchBuilder::BuildLightSwitch(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  if (!data.hasSwitch) return;
  const Vector3 p = site.At(data.lightSwitch.at);
  GameObject* plate = context_.Box(site.object, data.name + " switch", p, {0.12f, 0.16f, 0.04f}, "painted_wall", true,
                                   data.lightSwitch.yaw, 0.0f, false);
  plate->SetLayer(kInteractLayer);
  // The plate is scaled; its stand spot and lamps hang off the room instead.
  auto* ai = plate->AddComponent<AIInteractibleObject>();
  ai->interactibleType = AIInteractibleType::Switch;
  ai->room = site.room;
  // The switch's facing direction on the ground plane: yaw 0 gives +z and yaw 90 gives +x.
  const Vector3 front = lb::Quaternion::Euler(0, data.lightSwitch.yaw, 0) * Vector3::forward();
  // The spot takes the floor's height instead of the plate's, and lies 0.8 m out along the facing
  // direction.
  ai->pointsOfInteraction.emplace_back(
      context_.Child(site.object, "SwitchSpot", Vector3{p.x, data.floorY, p.z} + front * kSpotOut));
  site.room->lightSwitch = ai;
}

void SwitchBuilder::BuildPowerSwitch(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  if (!data.hasPowerSwitch) return;
  GameObject* lever = context_.Box(site.object, "PowerSwitch", site.At(data.powerSwitch.at), {0.3f, 0.5f, 0.15f},
                                   "metal_locker", true, data.powerSwitch.yaw, 0.0f, false);
  lever->SetLayer(kInteractLayer);
  // The lever is not stored in the room's lightSwitch, which stays with the wall plate.
  auto* ai = lever->AddComponent<AIInteractibleObject>();
  ai->interactibleType = AIInteractibleType::Switch;
  ai->room = site.room;
  const Vector3 front = lb::Quaternion::Euler(0, data.powerSwitch.yaw, 0) * Vector3::forward();
  const Vector3 p = site.At(data.powerSwitch.at);
  ai->pointsOfInteraction.emplace_back(
      context_.Child(site.object, "PowerSwitchSpot", Vector3{p.x, data.floorY, p.z} + front * kSpotOut));
}

}  // namespace content
