#pragma once
// A sound emitter on an object. Play() starts the clip from the beginning (or from the time set
// with SetTime before it); PlayOneShot layers another clip on top without interrupting it. Stop and
// Pause act on everything the source plays. isPlaying() is true while the clip or any one-shot of
// this source still plays (not while paused); it follows the clip length on real time.
// Disabling the source stops it; with playOnAwake it plays its clip each time it is enabled.
#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace lb {

class Engine;

class AudioSource : public Component {
  LB_COMPONENT(AudioSource)

 public:
  static void Reflect(ComponentTypeBuilder<AudioSource>& b);
  AudioSource() = default;

  AudioClipPtr clip;    // shared with clones; a clone plays nothing until it is enabled or played
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate, > 0
  bool loop = false;
  bool playOnAwake = true;
  float spatialBlend = 0.0f;   // 0 2D .. 1 3D
  float minDistance = 1.0f;    // metres
  float maxDistance = 500.0f;  // metres
  bool mute = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once at volume × volumeScale; a null clip logs an error.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  void SetTime(float seconds);

  // Plays `clip` at `position` from a temporary object that is removed once the clip is over.
  static void PlayClipAtPoint(Engine& engine, const AudioClipPtr& clip, const Vector3& position, float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;

 private:
  VoiceId voice_ = 0;
  float pendingTime_ = 0.0f;
};

}  // namespace lb
