/*
 * Holds a table of named quality levels and a separate working copy of the settings in force.
 * SetQualityLevel overwrites the whole working copy from the table, while the single-value setters
 * edit only that copy, so the table keeps its presets. Changes to the working copy or the
 * post-effect switches raise version_, which readers compare with the value they last saw. The
 * post-effect switches are stored apart from the levels, so changing level leaves them as they
 * are.
 */
#include "platform/render/QualitySettings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace lb {

namespace {

// Fills one table row from positional arguments. Shadow projection and soft particles are not
// passed in, so they keep the defaults of QualityLevel.
QualityLevel MakeLevel(const char* name, int lights, ShadowQuality shadows, ShadowResolution res, int cascades,
                       float distance, int aa, AnisotropicFiltering aniso, int textureLimit, SkinWeights skin,
                       int vsync, float lodBias) {
  QualityLevel l;
  l.name = name;
  l.pixelLightCount = lights;
  l.shadows = shadows;
  l.shadowResolution = res;
  l.shadowCascades = cascades;
  l.shadowDistance = distance;
  l.antiAliasing = aa;
  l.anisotropicFiltering = aniso;
  l.masterTextureLimit = textureLimit;
  l.skinWeights = skin;
  l.vSyncCount = vsync;
  l.lodBias = lodBias;
  return l;
}

// Returns the largest allowed value not above v. The list must be non-empty and ascending, since
// the last match wins: with {0, 2, 4}, 3 gives 2 and 100 gives 4. A v below the whole list gives
// its first entry, so -1 gives 0.
int RoundDownTo(int v, std::initializer_list<int> allowed) {
  int best = *allowed.begin();
  for (int a : allowed) {
    if (a <= v) best = a;
  }
  return best;
}

}  // namespace

QualitySettings::QualitySettings(Engine&) {
  using SQ = ShadowQuality;
  using SR = ShadowResolution;
  using AF = AnisotropicFiltering;
  levels_ = {
      MakeLevel("Very Low", 0, SQ::Disable, SR::Low, 0, 15, 0, AF::Disable, 1, SkinWeights::OneBone, 0, 0.3f),
      MakeLevel("Low", 0, SQ::Disable, SR::Low, 0, 20, 0, AF::Disable, 0, SkinWeights::TwoBones, 0, 0.4f),
      MakeLevel("Medium", 1, SQ::HardOnly, SR::Low, 0, 20, 0, AF::Enable, 0, SkinWeights::TwoBones, 1, 0.7f),
      MakeLevel("High", 2, SQ::All, SR::Medium, 2, 40, 0, AF::Enable, 0, SkinWeights::TwoBones, 1, 1.0f),
      MakeLevel("Very High", 3, SQ::All, SR::High, 2, 70, 2, AF::ForceEnable, 0, SkinWeights::FourBones, 1, 1.5f),
      MakeLevel("Ultra", 4, SQ::All, SR::High, 4, 150, 2, AF::ForceEnable, 0, SkinWeights::FourBones, 1, 2.0f),
  };
  // Index and working copy must be set together, so that the settings start out as "High", the
  // level that GetQualityLevel reports.
  currentLevel_ = 3;
  current_ = levels_[3];
}

std::vector<std::string> QualitySettings::names() const {
  std::vector<std::string> out;
  out.reserve(levels_.size());
  for (const auto& l : levels_) out.push_back(l.name);
  return out;
}

const QualityLevel& QualitySettings::level(int index) const {
  if (index < 0 || index >= levelCount()) {
    Log::Error("QualitySettings: no quality level " + std::to_string(index));
    // The fallback refers to the working copy, so its contents change with later setters. A
    // reference to a table row, in contrast, is invalidated when SetLevels replaces the table.
    return current_;
  }
  return levels_[static_cast<std::size_t>(index)];
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
  if (levels.empty()) {
    Log::Error("QualitySettings: an empty list of quality levels was refused");
    return;
  }
  levels_ = std::move(levels);
  // Keeps the index valid for a shorter table: index 5 with three new levels becomes 2. The
  // settings in force are not reloaded; they stay until SetQualityLevel is called.
  currentLevel_ = Mathf::Clamp(currentLevel_, 0, levelCount() - 1);
  ++version_;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  if (index < 0 || index >= levelCount()) {
    Log::Error("QualitySettings: no quality level " + std::to_string(index) + " (there are " +
               std::to_string(levelCount()) + ")");
    return;
  }
  currentLevel_ = index;
  // Selecting the level that is already active also copies it again, which discards changes made
  // through the single-value setters.
  current_ = levels_[static_cast<std::size_t>(index)];
  ++version_;
}

// In these setters the comma operator runs the assignment first and then the increment, so
// version_ rises even when the value is unchanged.
void QualitySettings::SetPixelLightCount(int v) { current_.pixelLightCount = std::max(0, v), ++version_; }
void QualitySettings::SetShadows(ShadowQuality v) { current_.shadows = v, ++version_; }
void QualitySettings::SetShadowResolution(ShadowResolution v) { current_.shadowResolution = v, ++version_; }
void QualitySettings::SetShadowProjection(ShadowProjection v) { current_.shadowProjection = v, ++version_; }
void QualitySettings::SetShadowCascades(int v) { current_.shadowCascades = RoundDownTo(v, {0, 2, 4}), ++version_; }
void QualitySettings::SetShadowDistance(float metres) { current_.shadowDistance = std::max(0.0f, metres), ++version_; }
void QualitySettings::SetAntiAliasing(int samples) {
  current_.antiAliasing = RoundDownTo(samples, {0, 2, 4, 8}), ++version_;
}
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering v) { current_.anisotropicFiltering = v, ++version_; }
void QualitySettings::SetMasterTextureLimit(int v) { current_.masterTextureLimit = Mathf::Clamp(v, 0, 3), ++version_; }
void QualitySettings::SetSkinWeights(SkinWeights v) { current_.skinWeights = v, ++version_; }
void QualitySettings::SetVSyncCount(int v) { current_.vSyncCount = Mathf::Clamp(v, 0, 4), ++version_; }
// Zero, negative and NaN inputs all fail the comparison and become 0.01, which keeps the bias
// positive.
void QualitySettings::SetLodBias(float v) { current_.lodBias = v > 0.0f ? v : 0.01f, ++version_; }

void QualitySettings::SetPostEffects(const PostEffectSwitches& switches) {
  // Unlike the setters above, equal switches return early, so writing the same options again does
  // not signal a change.
  if (switches == postEffects_) return;
  postEffects_ = switches;
  ++version_;
}

int QualitySettings::shadowMapSize() const {
  switch (current_.shadowResolution) {
    case ShadowResolution::Low:
      return 512;
    case ShadowResolution::Medium:
      return 1024;
    case ShadowResolution::High:
      return 2048;
    case ShadowResolution::VeryHigh:
      return 4096;
  }
  // Reached only if the enum holds a value outside its named constants; the medium size is then
  // used.
  return 1024;
}

}  // namespace lb
