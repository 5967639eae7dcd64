/*
 * Spends a one-shot scare on the first player-tagged collider, then runs three independent parts,
 * animation, sound and screen effects, where a missing part is skipped without stopping the
 * others.
 */
#include "effects/Jumpscare.h"

#include "building/SceneNames.h"
#include "effects/JumpscareEffects.h"
#include "effects/PlayerVolume.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

void Jumpscare::Reflect(lb::ComponentTypeBuilder<Jumpscare>& b) {
  b.Field("AnimationSound", &Jumpscare::AnimationSound);
  b.Field("SoundVolume", &Jumpscare::SoundVolume);
  b.Field("ScareLevelSec", &Jumpscare::ScareLevelSec);
  b.SaveField("isPlayed", &Jumpscare::isPlayed);
}

void Jumpscare::Start() {
  if (!effects) effects = engine().FindObjectOfType<JumpscareEffects>();
}

void Jumpscare::OnTriggerEnter(lb::Collider& other) {
  // The flag is set before anything plays and is a save field, so a scare already used stays used
  // once that state is restored.
  if (isPlayed || !player_volume::IsPlayerTagged(other)) return;
  isPlayed = true;
  if (AnimationObject) AnimationObject->Play();
  const auto& library = engine().Get<lb::AudioLibrary>();
  // Has is asked first, so an unknown clip name is passed over silently; with no main camera the
  // sound plays at the volume itself.
  if (library.Has(AnimationSound)) {
    const lb::GameObject* cam = engine().FindWithTag(scene_tag::MainCamera);
    lb::AudioSource::PlayClipAtPoint(engine(), library.Get(AnimationSound),
                                     cam ? cam->transform().position() : transform().position(), SoundVolume);
  }
  if (effects) effects->Scare(ScareLevelSec);
}
