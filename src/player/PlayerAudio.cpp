#include "player/PlayerAudio.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace PlayerAudio {

lb::AudioSource* SourceOn(lb::GameObject& object) { return object.GetComponent<lb::AudioSource>(); }

void PlayOneShot(lb::AudioSource* source, const std::string& clip, float volume) {
  if (!source || clip.empty()) return;
  const auto& library = source->engine().Get<lb::AudioLibrary>();
  // A clip the content never registered stays silent instead of logging on every step.
  if (!library.Has(clip)) return;
  source->PlayOneShot(library.Get(clip), volume);
}

bool IsPlaying(const lb::AudioSource* source) { return source && source->isPlaying(); }

bool IsEnabled(const lb::AudioSource* source) { return source && source->isActiveAndEnabled(); }

}  // namespace PlayerAudio
