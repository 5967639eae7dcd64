/*
 * Translates between a drop-down index and the value the renderer wants for each graphic setting.
 * Apply limits the index and converts it on the way in; IndexFromRenderer reads the current
 * quality level and converts back. The two switches must stay inverse to each other, or a setting
 * read back would show a different choice from the one applied.
 */
#include "options/QualityMapping.h"

#include <algorithm>

#include "platform/render/QualitySettings.h"

namespace QualityMapping {
namespace {

// Indexed by GraphicSetting, as is kCounts. FromConfigKey compares the whole text exactly, and the
// options screen builds its localization keys from these strings, so a changed spelling is felt
// there too.
constexpr std::array<std::string_view, kGraphicSettingCount> kKeys = {
    "Antialiasing",     "Anisotropic",   "TextureQuality", "BlendWeight",     "VSync",
    "ShadowResolution", "ShadowQuality", "ShadowCascades", "ShadowProjecion",
};
constexpr std::array<int, kGraphicSettingCount> kCounts = {4, 3, 4, 3, 3, 4, 3, 3, 2};

int At(GraphicSetting s) { return static_cast<int>(s); }

}  // namespace

std::string_view ConfigKey(GraphicSetting setting) { return kKeys[At(setting)]; }
int OptionCount(GraphicSetting setting) { return kCounts[At(setting)]; }

bool FromConfigKey(std::string_view key, GraphicSetting& out) {
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    if (kKeys[i] == key) {
      out = static_cast<GraphicSetting>(i);
      return true;
    }
  }
  return false;
}

// Out-of-range indices move to the nearest end: for Antialiasing, with 4 options, -1 becomes 0 and
// 9 becomes 3.
int Clamp(GraphicSetting setting, int index) { return std::clamp(index, 0, OptionCount(setting) - 1); }

void Apply(lb::QualitySettings& quality, GraphicSetting setting, int index) {
  const int i = Clamp(setting, index);
  switch (setting) {
    case GraphicSetting::Antialiasing:
      // Index 0 needs its own case because 1 << 0 would give 1 instead of off; 1, 2 and 3 give 2,
      // 4 and 8.
      quality.SetAntiAliasing(i == 0 ? 0 : 1 << i);
      break;
    case GraphicSetting::Anisotropic:
      quality.SetAnisotropicFiltering(static_cast<lb::AnisotropicFiltering>(i));
      break;
    case GraphicSetting::TextureQuality:
      // The limit runs against the index: the best choice, 3, gives limit 0 and the lowest, 0,
      // gives 3.
      quality.SetMasterTextureLimit(3 - i);
      break;
    case GraphicSetting::BlendWeight:
      // No special case for 0 here, as one bone is a real choice: 0, 1, 2 give 1, 2, 4.
      quality.SetSkinWeights(static_cast<lb::SkinWeights>(1 << i));
      break;
    case GraphicSetting::VSync:
      quality.SetVSyncCount(i);
      break;
    case GraphicSetting::ShadowResolution:
      quality.SetShadowResolution(static_cast<lb::ShadowResolution>(i));
      break;
    case GraphicSetting::ShadowQuality:
      quality.SetShadows(static_cast<lb::ShadowQuality>(i));
      break;
    case GraphicSetting::ShadowCascades:
      quality.SetShadowCascades(i == 0 ? 0 : 1 << i);
      break;
    case GraphicSetting::ShadowProjection:
      quality.SetShadowProjection(static_cast<lb::ShadowProjection>(i));
      break;
  }
}

int IndexFromRenderer(const lb::QualitySettings& quality, GraphicSetting setting) {
  const lb::QualityLevel& q = quality.current();
  // Undoes the shifts in Apply; a value other than 2, 4 or 8 falls back to index 0.
  const auto powerIndex = [](int v) { return v == 8 ? 3 : v == 4 ? 2 : v == 2 ? 1 : 0; };
  switch (setting) {
    case GraphicSetting::Antialiasing:
      return powerIndex(q.antiAliasing);
    case GraphicSetting::Anisotropic:
      return Clamp(setting, static_cast<int>(q.anisotropicFiltering));
    case GraphicSetting::TextureQuality:
      return q.masterTextureLimit > 3 ? 0 : Clamp(setting, 3 - q.masterTextureLimit);
    case GraphicSetting::BlendWeight:
      return powerIndex(static_cast<int>(q.skinWeights));
    case GraphicSetting::VSync:
      return Clamp(setting, q.vSyncCount);
    case GraphicSetting::ShadowResolution:
      return Clamp(setting, static_cast<int>(q.shadowResolution));
    case GraphicSetting::ShadowQuality:
      return Clamp(setting, static_cast<int>(q.shadows));
    case GraphicSetting::ShadowCascades:
      return q.shadowCascades == 4 ? 2 : q.shadowCascades == 2 ? 1 : 0;
    case GraphicSetting::ShadowProjection:
      return Clamp(setting, static_cast<int>(q.shadowProjection));
  }
  return 0;
}

}  // namespace QualityMapping
