/*
 * Turns a component's settings into voices of the AudioSystem, which owns the playback; the source
 * keeps just the id of its main voice and a start time. Play replaces the main voice, while
 * one-shots are started without keeping their id, so Stop, Pause and isPlaying go by owner
 * instead. The id may outlive its voice, which is why time and SetTime ask HasVoice first.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lb {

void AudioSource::Reflect(ComponentTypeBuilder<AudioSource>& b) {
  b.Field("volume", &AudioSource::volume);
  b.Field("pitch", &AudioSource::pitch);
  b.Field("loop", &AudioSource::loop);
  b.Field("playOnAwake", &AudioSource::playOnAwake);
  b.Field("spatialBlend", &AudioSource::spatialBlend);
  b.Field("minDistance", &AudioSource::minDistance);
  b.Field("maxDistance", &AudioSource::maxDistance);
  b.Field("mute", &AudioSource::mute);
  b.Copied(&AudioSource::clip);
}

// Cuts the previous main voice first and leaves one-shots running. Without a clip or while
// inactive it returns before pendingTime_ is cleared, so a time set earlier still holds for the
// next Play.
void AudioSource::Play() {
  AudioSystem& audio = engine().Get<AudioSystem>();
  if (voice_) audio.StopVoice(voice_);
  voice_ = 0;
  if (!clip) {
    Log::Warning("AudioSource on " + gameObject().name() + " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) return;
  voice_ = audio.StartVoice(*this, clip, 1.0f, false, pendingTime_);
  pendingTime_ = 0.0f;
}

void AudioSource::Stop() {
  if (auto* audio = engine().TryGet<AudioSystem>()) audio->StopVoicesOf(*this);
  voice_ = 0;
  pendingTime_ = 0.0f;
}

void AudioSource::Pause() {
  if (auto* audio = engine().TryGet<AudioSystem>()) audio->PauseVoicesOf(*this, true);
}

void AudioSource::UnPause() {
  if (auto* audio = engine().TryGet<AudioSystem>()) audio->PauseVoicesOf(*this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Error("AudioSource.PlayOneShot on " + gameObject().name() + " was given no clip");
    return;
  }
  if (!isActiveAndEnabled()) return;
  engine().Get<AudioSystem>().StartVoice(*this, oneShot, volumeScale, true, 0.0f);
}

bool AudioSource::isPlaying() const {
  const auto* audio = engine().TryGet<AudioSystem>();
  return audio && audio->AnyVoicePlaying(*this);
}

float AudioSource::time() const {
  const auto* audio = engine().TryGet<AudioSystem>();
  if (audio && voice_ && audio->HasVoice(voice_)) return audio->VoiceTime(voice_);
  return pendingTime_;
}

// Seeks a live main voice; otherwise the time waits for the next Play, with negatives raised to 0.
void AudioSource::SetTime(float seconds) {
  auto* audio = engine().TryGet<AudioSystem>();
  if (audio && voice_ && audio->HasVoice(voice_)) {
    audio->SetVoiceTime(voice_, seconds);
    return;
  }
  pendingTime_ = std::max(0.0f, seconds);
}

void AudioSource::PlayClipAtPoint(Engine& engine, const AudioClipPtr& clip, const Vector3& position, float volume) {
  if (!clip) {
    Log::Error("AudioSource.PlayClipAtPoint was given no clip");
    return;
  }
  GameObject* holder = engine.CreateGameObject("One shot audio");
  holder->transform().SetPosition(position);
  auto* source = holder->AddComponent<AudioSource>();
  // Play below is to be the one start; an enable with a clip set would otherwise start it too.
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = volume;
  source->spatialBlend = 1.0f;
  source->Play();
  // The voice ends on real time; the holder goes once scaled time has covered the clip as well.
  engine.Destroy(holder, clip->length + 0.1f);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace lb
