/*
 * Registers the listener with the engine's AudioSystem while it is enabled and forwards the static
 * volume calls there; on disable, a missing AudioSystem is tolerated.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace lb {

void AudioListener::SetVolume(Engine& engine, float volume) { engine.Get<AudioSystem>().SetMasterVolume(volume); }

float AudioListener::GetVolume(Engine& engine) { return engine.Get<AudioSystem>().masterVolume(); }

void AudioListener::OnEnable() { engine().Get<AudioSystem>().Add(this); }

void AudioListener::OnDisable() {
  if (auto* audio = engine().TryGet<AudioSystem>()) audio->Remove(this);
}

}  // namespace lb
