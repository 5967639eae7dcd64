#pragma once
// The full-screen effect settings the renderer applies after drawing a camera. Each effect has an
// on/off switch and an intensity (0..1 unless stated); the options screen toggles grain, bloom,
// motion blur and ambient occlusion, jump scares raise chromatic aberration and vignette.
// Shared through std::shared_ptr by the PostProcessingBehaviour of each camera that uses it.
#include <memory>

#include "platform/core/Color.h"

namespace lb {

struct PostEffect {
  bool enabled = false;
  float intensity = 0.0f;
};

struct BloomSettings : PostEffect {
  float threshold = 1.0f;  // linear brightness above which pixels bloom
};
struct GrainSettings : PostEffect {
  float size = 1.0f;  // grain size in pixels, 0.3..3
};
struct MotionBlurSettings : PostEffect {
  float shutterAngle = 270.0f;  // degrees, 0..360
};
struct AmbientOcclusionSettings : PostEffect {
  float radius = 0.3f;  // metres
};
struct ChromaticAberrationSettings : PostEffect {};
struct VignetteSettings : PostEffect {
  float smoothness = 0.2f;
  Color color = Color::black();
};
struct ColorGradingSettings : PostEffect {
  float postExposure = 0.0f;  // EV
  float saturation = 0.0f;    // -100..100
  float contrast = 0.0f;      // -100..100
  Color colorFilter = Color::white();
};

class PostProcessProfile {
 public:
  BloomSettings bloom;
  GrainSettings grain;
  MotionBlurSettings motionBlur;
  AmbientOcclusionSettings ambientOcclusion;
  ChromaticAberrationSettings chromaticAberration;
  VignetteSettings vignette;
  ColorGradingSettings colorGrading;

  // Clamps every intensity to 0..1 (and the other settings to their ranges).
  void Validate();

  // The game's own look for a player's camera: a cold, desaturated grade with a
  // heavy dark vignette, faint fringing at the edges, film grain, a soft glow round lamps, camera
  // motion blur and contact shadows in corners. Every effect is on; the player's option switches
  // turn grain, bloom, motion blur and ambient occlusion off.
  static std::shared_ptr<PostProcessProfile> NightLook();
};

using PostProcessProfilePtr = std::shared_ptr<PostProcessProfile>;

}  // namespace lb
