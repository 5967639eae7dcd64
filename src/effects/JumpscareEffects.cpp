/*
 * Runs a scare as two timers that feed a per-frame fade. Scare starts a breathing timer and,
 * unless reduced scares is on, a flash timer; Update reads the flags they drive to move the breath
 * volume and the two intensities. Start has to capture the profile's own vignette and the normal
 * breath volume first, since later scares are measured against both.
 */
#include "effects/JumpscareEffects.h"

#include <algorithm>

#include "building/SceneNames.h"
#include "config/GameSettings.h"
#include "interfaces/PlayerMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/PostProcessingBehaviour.h"

namespace {
// Eases `value` towards `target` by `step`, never past it.
float Towards(float value, float target, float step) {
  // With value 0.9, target 1 and step 0.3, min(1, 1.2) gives 1, so a long frame lands on the
  // target.
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

void JumpscareEffects::Reflect(lb::ComponentTypeBuilder<JumpscareEffects>& b) {
  b.Field("scareChromaticAberration", &JumpscareEffects::scareChromaticAberration);
  b.Field("scareVignette", &JumpscareEffects::scareVignette);
  b.Field("LerpSpeed", &JumpscareEffects::LerpSpeed);
}

void JumpscareEffects::Start() {
  if (lb::GameObject* cam = engine().FindWithTag(scene_tag::MainCamera))
    post_ = cam->GetComponent<lb::PostProcessingBehaviour>();
  if (post_ && post_->profile) {
    baseVignetteOn_ = post_->profile->vignette.enabled;
    baseVignette_ = post_->profile->vignette.intensity;
  }
  if (PlayerBreath) defaultVolume = PlayerBreath->volume;
}

void JumpscareEffects::Scare(float seconds) {
  ++scares;
  // Set before Breathing starts, because the routine takes its wait from this field.
  ScareWaitSec = seconds;
  // An earlier timer still waiting would otherwise end the new scare's breathing on the old
  // schedule.
  StopCoroutine(breathing_);
  breathing_ = StartCoroutine(Breathing());
  if (cvar_reduced_scares.value()) return;
  // The kick of the view goes to the player root, whose rig plays it.
  lb::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  root->gameObject().BroadcastMessage(player_msg::CameraShake);
  Effects = true;
  StopCoroutine(effects_);
  effects_ = StartCoroutine(EffectTimer());
}

lb::Routine JumpscareEffects::Breathing() {
  if (PlayerBreath) {
    // A previous fade leaves the volume near zero, so it is put back before playing.
    PlayerBreath->volume = defaultVolume;
    PlayerBreath->Play();
  }
  co_await lb::WaitForSeconds{ScareWaitSec};
  isFeelingBetter = true;
  breathing_ = {};
}

lb::Routine JumpscareEffects::EffectTimer() {
  co_await lb::WaitForSeconds{kEffectsSeconds};
  Effects = false;
  effects_ = {};
}

void JumpscareEffects::Update() {
  const float dt = time().deltaTime();
  if (isFeelingBetter) {
    // The fade is linear: from 1.0 at LerpSpeed 1 it takes about a second to reach kQuietBreath,
    // and the next frame stops the source.
    if (PlayerBreath && PlayerBreath->volume > kQuietBreath) {
      PlayerBreath->volume = Towards(PlayerBreath->volume, 0.0f, dt * LerpSpeed);
    } else {
      if (PlayerBreath) PlayerBreath->Stop();
      StopCoroutine(breathing_);
      StopCoroutine(effects_);
      breathing_ = effects_ = {};
      isFeelingBetter = false;
    }
  }
  if (Effects) {
    chromatic = Towards(chromatic, scareChromaticAberration, dt * scareLerp);
    vignette = Towards(vignette, scareVignette, dt * scareLerp);
  } else {
    // Falling from 1.0 at 0.6 per second takes a little over 1.6 s; below the floor the value
    // becomes exactly 0, which also clears the enabled flag below.
    chromatic = chromatic >= kEffectFloor ? Towards(chromatic, 0.0f, dt * chromaticLerp) : 0.0f;
    vignette = vignette >= kEffectFloor ? Towards(vignette, 0.0f, dt * vignetteLerp) : 0.0f;
  }
  if (!post_ || !post_->profile) return;
  lb::PostProcessProfile& profile = *post_->profile;
  profile.chromaticAberration.enabled = chromatic > 0.0f;
  profile.chromaticAberration.intensity = chromatic;
  // The scare's vignette rides on top of the one the options chose.
  profile.vignette.enabled = baseVignetteOn_ || vignette > 0.0f;
  // The larger value wins, not the sum: a base of 0.3 and a scare at 0.45 give 0.45, and the 0.3
  // returns as the scare eases off.
  profile.vignette.intensity = std::max(baseVignette_, vignette);
}
