#pragma once
// Plays a voice clip through the object's AudioSource (added when missing) and opens the mouth
// along a curve 0..1 sampled `curveRate` times per second of the clip. The curve comes from the
// clip's samples (loudness envelope, normalised to the loudest part) or, for a clip without
// samples, from a steady syllable pattern, so a headless run still moves the mouth.
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace lb {

class AudioSource;

class LipSyncPlayer : public Component {
  LB_COMPONENT(LipSyncPlayer)

 public:
  static void Reflect(ComponentTypeBuilder<LipSyncPlayer>& b);
  LipSyncPlayer() = default;

  float curveRate = 30.0f;  // curve points per second, > 0
  float volume = 1.0f;

  void Play(const AudioClipPtr& clip);
  // Plays with a given curve (values clamped to 0..1) sampled `ratePerSecond` times per second.
  void Play(const AudioClipPtr& clip, std::vector<float> curve, float ratePerSecond);
  // The same, copying `curve` into the player's own storage: no allocation once ReserveCurve (or
  // an earlier line) has made room for it.
  void Play(const AudioClipPtr& clip, std::span<const float> curve, float ratePerSecond);
  void ReserveCurve(std::size_t points) { curve_.reserve(points); }
  void Stop();
  bool isPlaying() const;
  // Mouth opening now, 0 (closed) .. 1; 0 when nothing plays.
  float mouthOpen() const;
  const std::vector<float>& curve() const { return curve_; }
  const AudioClipPtr& clip() const { return clip_; }

  static std::vector<float> BuildMouthCurve(const AudioClip& clip, float ratePerSecond);

 private:
  AudioSource* EnsureSource();
  Ref<AudioSource> source_;
  AudioClipPtr clip_;
  std::vector<float> curve_;
  float rate_ = 30.0f;
};

}  // namespace lb
