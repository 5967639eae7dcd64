/*
 * Drives one AudioSource from two messages that share a handler, with audioType choosing between a
 * guarded start and a toggle.
 */
#include "world/InteractAudio.h"

#include "interfaces/WorldMessages.h"
#include "platform/audio/AudioSource.h"
#include "world/WorldSounds.h"

void InteractAudio::Reflect(lb::ComponentTypeBuilder<InteractAudio>& b) {
  b.Field("audioType", &InteractAudio::audioType);
  b.Field("switchSound", &InteractAudio::switchSound);
  b.Field("switchVolume", &InteractAudio::switchVolume);
  b.Message(world_msg::UseObject, &InteractAudio::UseObject);
  b.Message(world_msg::Interact, &InteractAudio::UseObject);  // a scene-bound event (a valve turned shut)
}

void InteractAudio::Start() {
  if (!audioS) audioS = gameObject().GetComponent<lb::AudioSource>();
}

void InteractAudio::UseObject() {
  // Without a source even the switch click is left out.
  if (!audioS) return;
  if (audioType == AudioType::Once) {
    if (!audioS->isPlaying()) audioS->Play();
    return;
  }
  world_sounds::PlayAt(engine(), world_sounds::Find(engine(), switchSound), transform().position(), switchVolume);
  // The toggle follows its own flag and not the source, so with the default value the first use
  // starts the sound.
  if (isPlaying) {
    audioS->Stop();
    isPlaying = false;
  } else {
    audioS->Play();
    isPlaying = true;
  }
}
