/*
 * Adds two console commands that alter the picture of the running game without storing anything.
 * "quality" reads the presets file anew on each call, picks a preset by name or index and passes
 * it to ApplyGraphicPreset; "torch" creates or destroys a spot light under the main camera. Both
 * return a message when they cannot act and an empty string otherwise.
 */
#include "options/GraphicsConsoleCommands.h"

#include <cmath>

#include "building/SceneNames.h"
#include "options/GraphicScriptable.h"
#include "options/QualityMapping.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"

namespace {

using Words = lb::Console::Words;

constexpr const char* kPresetsPath = "graphics/presets.json";
constexpr const char* kTorchName = "StandInTorch";

std::string Quality(lb::Engine& engine, const Words& args) {
  if (args.empty()) return "usage: quality NAME|INDEX";
  std::string name = args[0];  // names may hold spaces: "quality Very Low"
  // The console splits its input into words, so they are joined again with single spaces: "Very"
  // and "Low" become "Very Low".
  for (size_t i = 1; i < args.size(); ++i) name += " " + args[i];
  const auto presets = GraphicScriptable::Load(kPresetsPath);
  if (!presets || presets->qualityLevels.empty()) return "no graphics presets could be read";
  // The name is tried first, so a preset called "2" would win over the one at index 2.
  const GraphicPreset* preset = presets->Find(name);
  float index = 0.0f;
  // Only a whole number inside the list counts as an index; "1.5" and "-1" leave preset null and
  // end in the message below.
  if (!preset && lb::Console::ParseNumber(name, index) && index >= 0.0f && std::floor(index) == index &&
      index < static_cast<float>(presets->qualityLevels.size()))
    preset = &presets->qualityLevels[static_cast<size_t>(index)];
  if (!preset) return "no graphics preset \"" + name + "\"";
  ApplyGraphicPreset(engine.Get<lb::QualitySettings>(), *preset);
  engine.Get<lb::Console>().Print("quality: " + preset->QualityName);
  return "";
}

std::string Torch(lb::Engine& engine, const Words& args) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "usage: torch on|off";
  // Checked before on and off part ways, so "off" also gives this message when there is no main
  // camera.
  lb::GameObject* camera = engine.FindWithTag(scene_tag::MainCamera);
  if (!camera) return "there is no main camera";
  // The light is found by its name each time, so the command keeps no pointer that could outlive
  // the object. A second "on" finds it and adds nothing.
  lb::GameObject* torch = engine.Find(kTorchName);
  if (args[0] == "off") {
    if (torch) engine.Destroy(torch);
    return "";
  }
  if (torch) return "";
  // As a child of the camera it follows the view, and the position and angles below are relative
  // to the camera.
  torch = engine.CreateGameObject(kTorchName, &camera->transform());
  // Held low and to the right, as a hand holds it, so the shadows it throws are visible.
  torch->transform().SetLocalPosition({0.25f, -0.25f, 0.15f});
  torch->transform().SetLocalEulerAngles({3.0f, -2.0f, 0.0f});
  auto* light = torch->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Spot;
  light->spotAngle = 55.0f;
  light->range = 16.0f;
  light->intensity = 1.8f;
  light->color = lb::Color(1.0f, 0.96f, 0.88f);
  light->shadows = lb::LightShadows::Hard;
  return "";
}

}  // namespace

void ApplyGraphicPreset(lb::QualitySettings& quality, const GraphicPreset& preset) {
  for (int i = 0; i < kGraphicSettingCount; ++i)
    QualityMapping::Apply(quality, static_cast<GraphicSetting>(i), preset.levels[static_cast<size_t>(i)]);
  // The distance is a length and not a drop-down index, so it lies outside levels and is set on
  // its own.
  quality.SetShadowDistance(preset.m_ShadowDistance);
}

void RegisterGraphicsConsoleCommands(lb::Engine& engine) {
  auto& console = engine.Get<lb::Console>();
  // The handlers hold the engine by reference, so it must outlive their registration.
  console.Register("quality", "quality NAME|INDEX: applies a graphics preset (not stored)",
                   [&engine](const Words& args) { return Quality(engine, args); });
  console.Register("torch", "torch on|off: a stand-in flashlight with hard shadows under the main camera",
                   [&engine](const Words& args) { return Torch(engine, args); });
}
