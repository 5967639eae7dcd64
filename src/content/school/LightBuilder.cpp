#include "content/school/LightBuilder.h"

#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

// With the power off the only light is the moon through the windows: a cold ambient and a weak
// directional light give the walls some shape, so the halls read as dark, not as black.
void LightBuilder::BuildNightLighting() {
  lb::RenderSettings& night = context_.engine.Get<lb::RenderWorld>().settings;
  night.ambientLight = lb::Color(0.11f, 0.12f, 0.17f);
  night.fogColor = lb::Color(0.03f, 0.035f, 0.05f);
  night.fogDensity = 0.05f;
  GameObject* moon = context_.Child(context_.root, "Moonlight", Vector3::zero());
  moon->transform().SetEulerAngles({55.0f, 35.0f, 0.0f});
  auto* light = moon->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Directional;
  light->color = lb::Color(0.55f, 0.62f, 0.85f);
  light->intensity = 0.3f;
}

void LightBuilder::BuildRoomLamps(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  GameObject* lamps = context_.Child(site.object, "CeilingLights", data.rect.Center(data.floorY + data.ceiling));
  for (const auto& l : data.lights) BuildLamp(lamps, site.At(l), false);
}

void LightBuilder::BuildHallLamps(GameObject* hallObject, const LayoutHall& hall) {
  for (const auto& l : hall.lights) BuildLamp(hallObject, l, false);
}

void LightBuilder::BuildLamp(GameObject* parent, const Vector3& at, bool on) {
  GameObject* lamp = context_.Child(parent, "CeilingLight", at);
  auto* light = lamp->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Point;
  light->range = 7.0f;
  light->intensity = 1.2f;
  light->color = lb::Color(1.0f, 0.95f, 0.85f);
  light->SetEnabled(on);
  context_.Box(lamp, "LampShade", at + Vector3::down() * 0.05f, {0.6f, 0.08f, 0.6f}, "lamp", false);
}

}  // namespace content
