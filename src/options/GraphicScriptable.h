#pragma once
// The graphics quality presets of the options screen, authored in assets/graphics/presets.json:
//   {"qualityLevels": [{"QualityName": "Low", "Antialiasing": 0, "Anisotropic": 0,
//     "TextureQuality": 3, "BlendWeight": 1, "VSync": 0, "ShadowResolution": 0,
//     "ShadowQuality": 0, "ShadowCascades": 0, "ShadowProjecion": 1, "ShadowDistance": 20}, ...]}
// Each setting is the index of its drop-down (QualityMapping gives what it means to the
// renderer); a missing member takes the default below, a value out of range is clamped into it.
// The list follows the renderer's own quality levels in order: on a first run the renderer's
// level index is taken as the preset index.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "options/QualityMapping.h"
#include "platform/storage/Json.h"

struct GraphicPreset {
  std::string QualityName;
  // Drop-down indices by GraphicSetting; the defaults are the most demanding choices.
  std::array<int, kGraphicSettingCount> levels{3, 2, 3, 2, 0, 3, 2, 0, 1};
  float m_ShadowDistance = 0.0f;  // metres
};

class GraphicScriptable {
 public:
  // Largest presets file read: a longer one is refused as not ours.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxPresets = 32;

  std::vector<GraphicPreset> qualityLevels;

  // Reads a presets file (relative to the asset folder, or absolute). On failure logs one error
  // naming the file and what is wrong, and returns nothing.
  static std::optional<GraphicScriptable> Load(const std::string& path);
  // Parses presets text; on failure fills `error` and returns nothing.
  static std::optional<GraphicScriptable> Parse(std::string_view text, std::string& error);
  static std::optional<GraphicScriptable> FromJson(const lb::Json& root, std::string& error);
  // The preset named `name`, or null.
  const GraphicPreset* Find(const std::string& name) const;
};
