#pragma once
// The nine renderer settings of the options screen, as drop-down indices, and how each index maps
// onto the render layer's QualitySettings (and back, for a first run that has no stored values).
// Indices are the integers stored in the config's "Graphic" section.
//
//   setting           index -> renderer                        renderer -> index
//   Antialiasing      0 off, 1 2x, 2 4x, 3 8x MSAA            2 -> 1, 4 -> 2, 8 -> 3, else 0
//   Anisotropic       0 off, 1 on, 2 forced on                 same
//   TextureQuality    3 full size .. 0 one eighth              3 - mip limit
//   BlendWeight       0 one bone, 1 two, 2 four                4 -> 2, 2 -> 1, else 0
//   VSync             sync interval = index (0..2)             same
//   ShadowResolution  0 512 .. 3 4096 pixels                   same
//   ShadowQuality     0 none, 1 hard only, 2 all               same
//   ShadowCascades    0 none, 1 two, 2 four                    4 -> 2, 2 -> 1, else 0
//   ShadowProjection  0 close fit, 1 stable fit                same
// An index outside its range is clamped into it before it is applied. BlendWeight picks how many
// bones bend each vertex of her skinned body; ShadowCascades and ShadowProjection have no effect
// (no light casts directional cascaded shadows).
#include <array>
#include <string_view>

namespace lb {
class QualitySettings;
}

enum class GraphicSetting {
  Antialiasing,
  Anisotropic,
  TextureQuality,
  BlendWeight,
  VSync,
  ShadowResolution,
  ShadowQuality,
  ShadowCascades,
  ShadowProjection,
};
inline constexpr int kGraphicSettingCount = 9;

namespace QualityMapping {

// The config key of a setting ("ShadowProjecion" is spelled so in stored files).
std::string_view ConfigKey(GraphicSetting setting);
// Number of choices of its drop-down.
int OptionCount(GraphicSetting setting);
// The setting whose config key is `key`, false when none.
bool FromConfigKey(std::string_view key, GraphicSetting& out);
int Clamp(GraphicSetting setting, int index);
// Hands the index to the renderer settings.
void Apply(lb::QualitySettings& quality, GraphicSetting setting, int index);
// The index that shows the renderer's current value.
int IndexFromRenderer(const lb::QualitySettings& quality, GraphicSetting setting);

}  // namespace QualityMapping
