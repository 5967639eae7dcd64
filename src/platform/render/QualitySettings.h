#pragma once
// The renderer settings the options screen reads and sets, and the named quality levels. Get it
// with engine.Get<QualitySettings>(). Selecting a level copies that level's values into the
// current settings; changing a value afterwards leaves the level index alone. The renderer reads
// `current()` and `postEffects()` each frame and compares `version()` to see changes (each
// setter bumps it).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };  // 512, 1024, 2048, 4096 pixels
enum class ShadowProjection { CloseFit, StableFit };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };

// The player's switches for the full-screen effects of the options screen. A camera's profile
// (PostProcessProfile) draws an effect only while its own switch and this one are both on; the
// options screen also writes them into the scene camera's profile, so a renderer that reads only
// the profile follows them too.
struct PostEffectSwitches {
  bool grain = true;
  bool bloom = true;
  bool motionBlur = true;
  bool ambientOcclusion = true;
  bool operator==(const PostEffectSwitches&) const = default;
};

struct QualityLevel {
  std::string name;
  int pixelLightCount = 4;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  ShadowProjection shadowProjection = ShadowProjection::StableFit;
  int shadowCascades = 2;        // 0 (none), 2 or 4
  float shadowDistance = 40.0f;  // metres
  int antiAliasing = 0;          // MSAA samples: 0, 2, 4 or 8
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  int masterTextureLimit = 0;  // 0 full size, 1 half, 2 quarter, 3 eighth
  SkinWeights skinWeights = SkinWeights::TwoBones;
  int vSyncCount = 1;  // 0 off, 1 every frame, 2 every other frame
  float lodBias = 1.0f;
  bool softParticles = false;
};

class QualitySettings : public EngineSystem {
 public:
  explicit QualitySettings(Engine& engine);

  // Level names in order ("Very Low" ... "Ultra" unless replaced).
  std::vector<std::string> names() const;
  int levelCount() const { return static_cast<int>(levels_.size()); }
  const QualityLevel& level(int index) const;
  // Replaces the levels; an empty list is refused with an error.
  void SetLevels(std::vector<QualityLevel> levels);

  int GetQualityLevel() const { return currentLevel_; }
  // Copies level `index` into the current settings; an index out of range logs an error and
  // changes nothing.
  void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  // The settings in force. Setters clamp to the documented ranges.
  const QualityLevel& current() const { return current_; }
  void SetPixelLightCount(int v);
  void SetShadows(ShadowQuality v);
  void SetShadowResolution(ShadowResolution v);
  void SetShadowProjection(ShadowProjection v);
  void SetShadowCascades(int v);         // rounded down to 0, 2 or 4
  void SetShadowDistance(float metres);  // >= 0
  void SetAntiAliasing(int samples);     // rounded down to 0, 2, 4 or 8
  void SetAnisotropicFiltering(AnisotropicFiltering v);
  void SetMasterTextureLimit(int v);  // 0..3
  void SetSkinWeights(SkinWeights v);
  void SetVSyncCount(int v);  // 0..4
  void SetLodBias(float v);   // > 0

  const PostEffectSwitches& postEffects() const { return postEffects_; }
  void SetPostEffects(const PostEffectSwitches& switches);

  // Shadow-map size in pixels for the current shadowResolution.
  int shadowMapSize() const;
  unsigned version() const { return version_; }

 private:
  std::vector<QualityLevel> levels_;
  QualityLevel current_;
  PostEffectSwitches postEffects_;
  int currentLevel_ = 0;
  unsigned version_ = 0;
};

}  // namespace lb
