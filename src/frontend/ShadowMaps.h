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
// changes: frames allocate nothing. A map is drawn again only when what it holds would change (the
// light moved or turned, its size, or a caster in its reach moved, came or went): a ceiling lamp
// over a still room costs one map drawing, not one a frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "frontend/GlObject.h"
#include "frontend/ShaderProgram.h"
#include "platform/core/Vector3.h"

namespace lb {
class Light;
struct QualityLevel;
}  // namespace lb

namespace lb::frontend {

// Folds `bytes` bytes at `data` into the fingerprint `key` (start from kKeySeed).
constexpr std::uint64_t kKeySeed = 14695981039346656037ull;
void MixKey(std::uint64_t& key, const void* data, size_t bytes);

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
  // A fingerprint of what map `i` would hold: its light, projection and size with the caller's
  // `casters` (a fingerprint of the casters it would draw: which, where, and their meshes).
  std::uint64_t Key(int i, std::uint64_t casters) const;
  // True when map `i` already holds the depth that `key` describes: a lamp whose casters have not
  // moved keeps the map it drew in an earlier frame, and a second screen camera draws nothing again.
  bool Current(int i, std::uint64_t key) const;

  // Binds map `i`'s framebuffer, clears it and sets the depth program up with its matrix; the
  // caller then draws the casters with DrawCaster. Done() restores the state the scene passes need.
  // `key` is what the map will hold (Key).
  void Begin(int i, std::uint64_t key);
  void DrawCaster(const float* model, unsigned vao, int indexCount) const;
  void Done() const;

  // Shadows fade out between these distances from the camera, metres (fadeEnd 0: no shadows).
  float fadeStart() const { return fadeStart_; }
  float fadeEnd() const { return fadeEnd_; }
  int mapsDrawn() const { return mapsDrawn_; }
  int creations() const { return creations_; }

 private:
  struct Slot {
    GlFramebuffer fbo;
    GlTexture depth;
    int size = 0;
    bool linear = false;
    bool drawn = false;
    std::uint64_t drawnKey = 0;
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
