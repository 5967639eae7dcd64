#pragma once
// The sound output the AudioSystem drives. The system keeps every voice's timing itself (on real
// time, as a sound device does) and tells the backend when a voice starts, changes, pauses and
// stops, and where the listener is once per frame. A backend only makes the sound; the windowed
// frontend implements one on OpenAL, headless runs use NullAudioBackend.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace lb {

using VoiceId = std::uint32_t;  // never 0 for a live voice

struct VoiceParams {
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1, the source's volume × one-shot scale (0 when muted)
  float pitch = 1.0f;   // playback rate
  bool loop = false;
  float spatialBlend = 0.0f;   // 0 flat 2D, 1 fully positional
  Vector3 position;            // world metres
  float minDistance = 1.0f;    // metres of full volume
  float maxDistance = 500.0f;  // metres where attenuation stops
  float startTime = 0.0f;      // seconds into the clip to start from
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void StartVoice(VoiceId id, const VoiceParams& params) = 0;
  // Volume, pitch, loop and position of a live voice changed (called at most once per frame).
  virtual void UpdateVoice(VoiceId id, const VoiceParams& params) = 0;
  virtual void PauseVoice(VoiceId id, bool paused) = 0;
  virtual void StopVoice(VoiceId id) = 0;
  // Once per frame, after the voices' updates; masterVolume 0..1.
  virtual void SetListener(const Vector3& position, const Quaternion& rotation, float masterVolume) = 0;
  // End of a frame of `realSeconds`.
  virtual void EndFrame(float /*realSeconds*/) {}
  // Head-related (binaural) rendering for headphones, where the output offers it: false when it
  // does not (the request is then ignored). hrtfOn says what is in force.
  virtual bool hrtfAvailable() const { return false; }
  virtual void SetHrtf(bool /*on*/) {}
  virtual bool hrtfOn() const { return false; }
};

}  // namespace lb
