#pragma once
// Depth maps of the few lights that cast shadows this frame, for the surface program.
//
// Which lights: among the lights gathered for the camera, those with shadows set (not None) whose
// reach comes within the quality settings' shadow distance of the camera, spot lights first (the
// held flashlight) and then the nearest point lights, up to kMaxMaps. A spot light's map covers
// its cone. A point light (a ceiling lamp) casts a downward shadow only: its map is a 120 degree
// cone pointing at the floor, which is where a lamp's shadows fall; surfaces outside that cone are
// lit unshadowed. Directional lights (the moon) cast no shadows.
//
// Size: the light's customShadowResolution when set, otherwise the quality settings' shadow-map
// size. Filtering: hard lights, and every light when the quality allows hard shadows only, take
// one depth comparison per pixel; soft lights take a 3x3 percentage-closer filter of bilinear
// comparisons. Acne and peter-panning are held off by a slope-scaled polygon offset in the depth
// pass and a small offset along the surface normal when the map is read (about one and a half map
// texels at the surface's distance from the light). Maps are re-created only when their size
// changes: frames allocate nothing.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "frontend/ShaderProgram.h"
#include "platform/core/Vector3.h"

namespace lb {
class Light;
struct QualityLevel;
}  // namespace lb

namespace lb::frontend {

class ShadowMaps {
 public:
  static constexpr int kMaxMaps = 2;
  // A point light's downward shadow cone, degrees.
  static constexpr float kDownwardConeDegrees = 120.0f;

  struct Map {
    const Light* light = nullptr;
    int lightIndex = -1;  // index of the light in the surface program's light list
    glm::mat4 viewProj{1.0f};
    glm::mat4 lookup{1.0f};  // world -> map texture coordinates and depth, all 0..1
    glm::vec3 position{0.0f};
    float range = 0.0f;
    float strength = 1.0f;
    bool soft = false;
    int size = 0;
    float texelAtOneMetre = 0.0f;  // width of one map texel, metres, one metre from the light
  };

  ShadowMaps() = default;
  ~ShadowMaps();
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;

  bool Init(bool gles, std::string& error);
  void Free();

  // Chooses this frame's shadow lights from the camera's `count` gathered lights (in the order of
  // the surface program's light list). Returns how many maps will be drawn.
  int Select(const Light* const* lights, int count, const Vector3& camera, const QualityLevel& quality,
             int qualityMapSize);
  int count() const { return count_; }
  const Map& map(int i) const { return maps_[static_cast<size_t>(i)]; }
  unsigned texture(int i) const { return slots_[static_cast<size_t>(i)].depth; }
  // True when map `i` already holds this light's depth for frame `frame` (a second screen camera
  // at the same place draws nothing again).
  bool Current(int i, long long frame) const;

  // Binds map `i`'s framebuffer, clears it and sets the depth program up with its matrix; the
  // caller then draws the casters with DrawCaster. Done() restores the state the scene passes need.
  void Begin(int i, long long frame);
  void DrawCaster(const float* model, unsigned vao, int indexCount) const;
  void Done() const;

  // Shadows fade out between these distances from the camera, metres (fadeEnd 0: no shadows).
  float fadeStart() const { return fadeStart_; }
  float fadeEnd() const { return fadeEnd_; }
  int mapsDrawn() const { return mapsDrawn_; }
  int creations() const { return creations_; }

 private:
  struct Slot {
    unsigned fbo = 0, depth = 0;
    int size = 0;
    bool linear = false;
    const Light* drawnLight = nullptr;
    long long drawnFrame = -1;
  };
  void EnsureSlot(Slot& slot, int size, bool linear);

  ShaderProgram depth_;
  int uModel_ = -1, uViewProj_ = -1;
  std::array<Map, kMaxMaps> maps_{};
  std::array<Slot, kMaxMaps> slots_{};
  int count_ = 0;
  float fadeStart_ = 0.0f, fadeEnd_ = 0.0f;
  int mapsDrawn_ = 0;
  int creations_ = 0;
};

}  // namespace lb::frontend
