#pragma once
// The screen's side of a jump scare, on the player's camera rig: a kick of the view, chromatic
// aberration and vignette that rise to their targets and ease away, and the player's breathing
// that plays loud and fades once he feels better. With the player's reduced-scares setting the
// flashes and the kick are left out; only the breathing remains.
//
// At start it finds the main camera's post-processing stack and writes the two intensities into
// its profile every frame while it has one. Seconds; intensities 0..1.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class AudioSource;
class PostProcessingBehaviour;
}  // namespace lb

class JumpscareEffects : public lb::Component {
  LB_COMPONENT(JumpscareEffects)

 public:
  static constexpr float kEffectsSeconds = 5.0f;  // the flashes last this long
  static constexpr float kQuietBreath = 0.01f;    // the breath stops at or below this volume
  static constexpr float kEffectFloor = 0.015f;   // an intensity below this snaps to 0

  lb::Ref<lb::AudioSource> PlayerBreath;
  float scareChromaticAberration = 1.0f;
  float scareVignette = 0.45f;
  float scareLerp = 3.0f;
  float chromaticLerp = 0.6f;
  float vignetteLerp = 0.6f;
  float LerpSpeed = 1.0f;
  float ScareWaitSec = 0.0f;
  float defaultVolume = 1.0f;
  bool isFeelingBetter = false;
  bool Effects = false;
  // The two intensities written to the camera's profile.
  float chromatic = 0.0f;
  float vignette = 0.0f;
  int scares = 0;  // diagnostics

  static void Reflect(lb::ComponentTypeBuilder<JumpscareEffects>& b);
  void Start() override;
  void Update() override;

  // A scare whose breathing lasts `seconds` before it starts to fade.
  void Scare(float seconds);

 private:
  lb::Routine Breathing();
  lb::Routine EffectTimer();

  lb::Ref<lb::PostProcessingBehaviour> post_;
  lb::RoutineHandle breathing_, effects_;
  bool baseVignetteOn_ = false;
  float baseVignette_ = 0.0f;
};
