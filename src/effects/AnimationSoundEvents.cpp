/*
 * Looks a sound up by event name and starts it for each matching record, counting the ones that
 * got as far as playing. Awake settles the route: an audio source, set beforehand or found on the
 * object, is preferred over a positional sound.
 */
#include "effects/AnimationSoundEvents.h"

#include "effects/PlayerVolume.h"
#include "effects/WorldEffectsMessages.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void AnimationSoundEvents::Reflect(lb::ComponentTypeBuilder<AnimationSoundEvents>& b) {
  b.Field("soundVolume", &AnimationSoundEvents::soundVolume);
  b.Message(world_effects_msg::EventPlaySound, &AnimationSoundEvents::EventPlaySound);
}

void AnimationSoundEvents::Awake() {
  if (!Audio) Audio = gameObject().GetComponent<lb::AudioSource>();
}

void AnimationSoundEvents::EventPlaySound(const std::string& SoundEvent) {
  for (events& e : SoundEvents) {
    if (e.eventName != SoundEvent || e.eventSound.empty()) continue;
    if (e.playMode == SoundMode::Once && e.isPlayed) continue;
    // Marked before the clip is looked up, so a Once record is used up even if its clip is
    // missing.
    e.isPlayed = true;
    if (Audio) {
      lb::AudioClipPtr clip = engine().Get<lb::AudioLibrary>().Get(e.eventSound);
      if (!clip) continue;
      // Matching records share this one source, so each later match replaces the clip of the one
      // before.
      Audio->clip = clip;
      Audio->volume = soundVolume;
      Audio->Play();
    } else if (!player_volume::PlayAt(engine(), e.eventSound, transform().position(), soundVolume,
                                      "AnimationSoundEvents")) {
      continue;
    }
    ++soundsPlayed;
  }
}
