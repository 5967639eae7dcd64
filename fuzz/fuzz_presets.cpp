// The graphics presets reader, as a modder's presets.json reaches it: JSON text, then the presets'
// own checks. Any bytes end in presets or an error: accepted presets are at most kMaxPresets, each
// named, every setting an index its drop-down has, the shadow distance within 0..1000 m.
#include <cstdint>
#include <string>
#include <string_view>

#include "options/GraphicScriptable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto presets = GraphicScriptable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!presets) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (presets->qualityLevels.empty() || presets->qualityLevels.size() > GraphicScriptable::kMaxPresets)
    __builtin_trap();
  for (const GraphicPreset& p : presets->qualityLevels) {
    if (p.QualityName.empty()) __builtin_trap();
    for (int i = 0; i < kGraphicSettingCount; ++i)
      if (QualityMapping::Clamp(static_cast<GraphicSetting>(i), p.levels[static_cast<std::size_t>(i)]) !=
          p.levels[static_cast<std::size_t>(i)])
        __builtin_trap();
    if (!(p.m_ShadowDistance >= 0.0f && p.m_ShadowDistance <= 1000.0f)) __builtin_trap();
  }
  return 0;
}
