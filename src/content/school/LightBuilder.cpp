/*
 * Sets the scene's night look and turns the layout's light lists into lamp objects. Room and hall
 * lamps share BuildLamp and are created disabled; they differ in who keeps the resulting lights. A
 * room hands its lights back to the caller, while a hall gathers its own into one LightSwitch.
 * Stand lamps are built separately, because each carries its own Lamp component and takes its
 * starting state from the layout.
 */
#include "content/school/LightBuilder.h"

#include "building/SceneNames.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "world/Lamp.h"
#include "world/LightFlicker.h"
#include "world/LightSwitch.h"
#include "world/UIObjectInfo.h"
#include "world/WallLamp.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

// With the power off the only light is the moon through the windows: a cold ambient and a weak
// directional light give the walls some shape, so the halls read as dark, not as black.
void LightBuilder::BuildNightLighting() {
  // Bound by reference, so the assignments below change the render world's own settings; a copy
  // would lose them.
  lb::RenderSettings& night = context_.engine.Get<lb::RenderWorld>().settings;
  night.ambientLight = lb::Color(0.11f, 0.12f, 0.17f);
  night.fogColor = lb::Color(0.03f, 0.035f, 0.05f);
  night.fogDensity = 0.05f;
  GameObject* moon = context_.Child(context_.root, "Moonlight", Vector3::zero());
  // Only the rotation matters for a directional light, so the object can stay at the origin.
  moon->transform().SetEulerAngles({55.0f, 35.0f, 0.0f});
  auto* light = moon->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Directional;
  light->color = lb::Color(0.55f, 0.62f, 0.85f);
  light->intensity = 0.3f;
}

// The returned pointers do not own the lights, which belong to their lamp objects. A room without
// lights still gets its parent object and returns an empty list.
std::vector<lb::Light*> LightBuilder::BuildRoomLamps(const RoomSite& site) {
  const LayoutRoom& data = site.data;
  GameObject* lamps =
      context_.Child(site.object, scene_object::CeilingLights, data.rect.Center(data.floorY + data.ceiling));
  std::vector<lb::Light*> lights;
  // Room lights are stored relative to the room and go through site.At, whereas BuildHallLamps
  // passes its positions on unchanged.
  for (const auto& l : data.lights) lights.push_back(BuildLamp(lamps, site.At(l), false));
  return lights;
}

void LightBuilder::BuildHallLamps(GameObject* hallObject, const LayoutHall& hall) {
  std::vector<lb::Light*> lights;
  for (const auto& l : hall.lights) lights.push_back(BuildLamp(hallObject, l, false));
  // A hall without lamps gets no circuit object, so code looking for one must accept its absence.
  if (lights.empty()) return;
  auto* circuit =
      context_.Child(hallObject, "HallCircuit", hallObject->transform().position())->AddComponent<LightSwitch>();
  for (lb::Light* light : lights) circuit->switchLight.emplace_back(light);
}

lb::Light* LightBuilder::BuildLamp(GameObject* parent, const Vector3& at, bool on) {
  GameObject* lamp = context_.Child(parent, "CeilingLight", at);
  auto* light = lamp->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Point;
  light->range = 7.0f;
  light->intensity = 1.2f;
  light->color = lb::Color(1.0f, 0.95f, 0.85f);
  light->shadows = lb::LightShadows::Soft;  // the renderer gives the nearest lamps a downward shadow
  light->SetEnabled(on);
  GameObject* shade = context_.Box(lamp, "LampShade", at + Vector3::down() * 0.05f, {0.6f, 0.08f, 0.6f}, "lamp", false);
  auto* fixture = lamp->AddComponent<WallLamp>();
  fixture->lamp = light;
  fixture->fixture = shade->GetComponent<lb::MeshRenderer>();
  return light;
}

void LightBuilder::BuildStandLamps(const RoomSite& site) {
  for (const LayoutLamp& l : site.data.lamps) {
    GameObject* body =
        context_.Box(site.object, "Lamp", site.At(l.at), {0.18f, 0.3f, 0.18f}, "lamp", true, 0.0f, 0.0f, false);
    body->SetLayer(kInteractLayer);
    GameObject* bulb = context_.Child(body, "LampLight", site.At(l.at) + Vector3::up() * 0.25f);
    auto* light = bulb->AddComponent<lb::Light>();
    light->lightType = lb::LightType::Point;
    light->range = 4.0f;
    light->intensity = 0.9f;
    light->color = lb::Color(1.0f, 0.85f, 0.6f);
    // The light and the isOn flag below both take l.on, so the component and what is visible agree
    // from the start.
    light->SetEnabled(l.on);
    auto* lamp = body->AddComponent<Lamp>();
    lamp->switchLight = light;
    lamp->isOn = l.on;
    lamp->SwitchOn = lamp->SwitchOff = "SwitchClick";
    body->AddComponent<UIObjectInfo>()->autoObjectTitle = true;
    // Steady lamps are finished here. Setup meant for every stand lamp must go above this line.
    if (!l.flickering) continue;
    lamp->LampType = m_lampType::Flickering;
    auto* flicker = bulb->AddComponent<lb::Animation>();
    // The clip does not start by itself; the lamp receives the animation through animationObject
    // below.
    flicker->playAutomatically = false;
    flicker->clipNames = {"LampFlicker"};
    flicker->defaultClipName = "LampFlicker";
    bulb->AddComponent<LightFlicker>()->lamp = light;
    lamp->animationObject = flicker;
  }
}

}  // namespace content
