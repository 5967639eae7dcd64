#include "content/school/SwitchBuilder.h"

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/LightSwitch.h"
#include "world/UIObjectInfo.h"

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
  auto* lightSwitch = plate->AddComponent<LightSwitch>();
  lightSwitch->SwitchOn = lightSwitch->SwitchOff = "SwitchClick";
  plate->AddComponent<UIObjectInfo>()->autoObjectTitle = true;  // "Switch On" / "Switch Off"
  // The plate is scaled; its rocker, stand spot and lamps hang off the room instead.
  // Clips set the pivot's whole local rotation: a mount holds the facing, the pivot only tilts.
  GameObject* mount = context_.Child(site.object, "SwitchMount", p, data.lightSwitch.yaw);
  GameObject* pivot = context_.Child(mount, "SwitchRocker", p, data.lightSwitch.yaw);
  context_.Box(pivot, "Rocker", p + lb::Quaternion::Euler(0, data.lightSwitch.yaw, 0) * Vector3{0, 0, 0.03f},
               {0.04f, 0.07f, 0.02f}, "lamp", false, data.lightSwitch.yaw, 0.0f, false);
  auto* rocker = pivot->AddComponent<lb::Animation>();
  rocker->playAutomatically = false;
  rocker->clipNames = {"SwitchOn", "SwitchOff"};
  lightSwitch->SwitchAnim = rocker;
  lightSwitch->AnimSwitchOn = "SwitchOn";
  lightSwitch->AnimSwitchOff = "SwitchOff";
  auto* ai = plate->AddComponent<AIInteractibleObject>();
  ai->interactibleType = AIInteractibleType::Switch;
  ai->room = site.room;
  ai->lightSwitch = lightSwitch;
  const Vector3 front = lb::Quaternion::Euler(0, data.lightSwitch.yaw, 0) * Vector3::forward();
  ai->pointsOfInteraction.emplace_back(
      context_.Child(site.object, "SwitchSpot", Vector3{p.x, data.floorY, p.z} + front * kSpotOut));
  site.room->lightSwitch = ai;
}

void SwitchBuilder::ConnectLamps(const RoomSite& site, const std::vector<lb::Light*>& lamps) {
  if (lamps.empty()) return;
  LightSwitch* lightSwitch = nullptr;
  if (site.room->lightSwitch) {
    lightSwitch = site.room->lightSwitch->gameObject().GetComponent<LightSwitch>();
  } else {
    // A room without a switch has its lamps on an undrawn circuit that only the power works.
    lightSwitch =
        context_.Child(site.object, "RoomCircuit", site.object->transform().position())->AddComponent<LightSwitch>();
  }
  if (!lightSwitch) return;
  for (lb::Light* light : lamps) lightSwitch->switchLight.emplace_back(light);
}

void SwitchBuilder::BuildPowerSwitch(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  if (!data.hasPowerSwitch) return;
  const float yaw = data.powerSwitch.yaw;
  const Vector3 p = site.At(data.powerSwitch.at);
  const lb::Quaternion facing = lb::Quaternion::Euler(0, yaw, 0);
  GameObject* lever =
      context_.Box(site.object, "PowerSwitch", p, {0.3f, 0.5f, 0.15f}, "metal_locker", true, yaw, 0.0f, false);
  lever->SetLayer(kInteractLayer);
  // The handle turns about a pivot in front of the box: down at rest, up with the power on.
  GameObject* mount = context_.Child(site.object, "PowerSwitchMount", p + facing * Vector3{0, 0, 0.1f}, yaw);
  GameObject* pivot = context_.Child(mount, "PowerSwitchPivot", p + facing * Vector3{0, 0, 0.1f}, yaw);
  context_.Box(pivot, "PowerSwitchHandle", p + facing * Vector3{0, 0.12f, 0.12f}, {0.05f, 0.24f, 0.05f}, "wood", false,
               yaw, 0.0f, false);
  auto* motion = pivot->AddComponent<lb::Animation>();
  motion->playAutomatically = false;
  motion->clipNames = {"LeverUp", "LeverDown"};
  auto* dynamic = lever->AddComponent<DynamicObject>();
  dynamic->dynamicType = Type_Dynamic::Lever;
  dynamic->m_Animation = motion;
  dynamic->useAnim = dynamic->useAnim2 = "LeverUp";
  dynamic->backUseAnim = dynamic->backUseAnim2 = "LeverDown";
  dynamic->LeverUpSound = "LeverThunk";
  lever->AddComponent<UIObjectInfo>()->autoObjectTitle = true;
  // The game manager (and its Electricity) is made after the school: found by name when raised.
  dynamic->InteractEvent.push_back({nullptr, scene_object::GameManager, std::string(world_msg::SwitcherUp.name())});
  dynamic->DisabledEvent.push_back({nullptr, scene_object::GameManager, std::string(world_msg::SwitcherDown.name())});
  // The indicator beside it glows, and its light shines, while the power is on.
  GameObject* indicator = context_.Box(site.object, Electricity::kIndicatorName, p + facing * Vector3{0.35f, 0.2f, 0},
                                       {0.08f, 0.08f, 0.08f}, "lamp", false, yaw, 0.0f, false);
  auto* glow =
      context_.Child(indicator, "IndicatorLight", indicator->transform().position())->AddComponent<lb::Light>();
  glow->lightType = lb::LightType::Point;
  glow->range = 2.0f;
  glow->intensity = 0.8f;
  glow->color = lb::Color(0.4f, 1.0f, 0.4f);
  glow->SetEnabled(false);
  auto* ai = lever->AddComponent<AIInteractibleObject>();
  ai->interactibleType = AIInteractibleType::Switch;
  ai->room = site.room;
  ai->powerSwitch = dynamic;
  ai->dynamicObj = dynamic;
  const Vector3 front = facing * Vector3::forward();
  ai->pointsOfInteraction.emplace_back(
      context_.Child(site.object, "PowerSwitchSpot", Vector3{p.x, data.floorY, p.z} + front * kSpotOut));
}

}  // namespace content
