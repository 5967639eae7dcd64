/*
 * Turns a clip into a curve of mouth openings from 0 to 1 at a fixed number of points per second,
 * plays the clip through an AudioSource on the same object, and reads the curve at that source's
 * playback time. Sound and mouth therefore share one clock, and the mouth closes when the source
 * stops playing this clip.
 */
#include "platform/audio/LipSyncPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lb {

void LipSyncPlayer::Reflect(ComponentTypeBuilder<LipSyncPlayer>& b) {
  b.Field("curveRate", &LipSyncPlayer::curveRate);
  b.Field("volume", &LipSyncPlayer::volume);
}

std::vector<float> LipSyncPlayer::BuildMouthCurve(const AudioClip& clip, float rate) {
  rate = rate > 0.0f ? rate : 30.0f;
  // A 1 s clip at rate 30 gets 31 points, one at each end. The minimum of 2 gives even an empty
  // clip a first and a last point.
  const int points = std::max(2, static_cast<int>(std::ceil(clip.length * rate)) + 1);
  std::vector<float> curve(static_cast<std::size_t>(points), 0.0f);
  if (clip.hasSamples()) {
    // Loudness (RMS) of each window, normalised to the loudest window; quiet windows stay closed.
    const int frames = clip.sampleFrames();
    const float framesPerPoint = static_cast<float>(clip.frequency) / rate;
    float peak = 0.0f;
    for (int p = 0; p < points; ++p) {
      const int begin = static_cast<int>(static_cast<float>(p) * framesPerPoint);
      // At 22050 Hz and rate 30 a window is 735 frames. For a 1 s clip, point 30 begins at frame
      // 22050, the end of the samples, so its window is empty and n is not positive.
      const int end = std::min(frames, static_cast<int>(static_cast<float>(p + 1) * framesPerPoint));
      double sum = 0.0;
      for (int f = begin; f < end; ++f) {
        for (int c = 0; c < clip.channels; ++c) {
          const float s = clip.samples[static_cast<std::size_t>(f) * static_cast<std::size_t>(clip.channels) +
                                       static_cast<std::size_t>(c)];
          sum += static_cast<double>(s) * s;
        }
      }
      const int n = (end - begin) * clip.channels;
      curve[static_cast<std::size_t>(p)] = n > 0 ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
      peak = std::max(peak, curve[static_cast<std::size_t>(p)]);
    }
    for (float& v : curve) {
      v = peak > 0.0f ? v / peak : 0.0f;
      // Anything under a tenth of the loudest window counts as silence.
      if (v < 0.1f) v = 0.0f;
    }
  } else {
    // No samples: four syllables a second, closed at both ends of the line.
    for (int p = 0; p < points; ++p) {
      const float t = static_cast<float>(p) / rate;
      // The absolute sine touches 0 every 0.25 s and peaks midway, first at 0.125 s.
      curve[static_cast<std::size_t>(p)] = t >= clip.length ? 0.0f : std::fabs(std::sin(t * 4.0f * Mathf::PI));
    }
  }
  curve.front() = 0.0f;
  curve.back() = 0.0f;
  return curve;
}

AudioSource* LipSyncPlayer::EnsureSource() {
  if (AudioSource* s = source_.get()) return s;
  AudioSource* s = gameObject().GetComponent<AudioSource>();
  if (!s) {
    s = gameObject().AddComponent<AudioSource>();
    // Set only on a source created here; one already on the object keeps its own setting.
    s->playOnAwake = false;
  }
  source_ = s;
  return s;
}

void LipSyncPlayer::Play(const AudioClipPtr& clip) {
  if (!clip) {
    Log::Error("LipSyncPlayer on " + gameObject().name() + " was given no clip");
    return;
  }
  // A rate of 0 or less becomes 30 both in BuildMouthCurve and in the other Play, so curve and
  // playback stay in step.
  Play(clip, BuildMouthCurve(*clip, curveRate), curveRate);
}

void LipSyncPlayer::Play(const AudioClipPtr& clip, std::vector<float> curve, float ratePerSecond) {
  if (!clip) {
    Log::Error("LipSyncPlayer on " + gameObject().name() + " was given no clip");
    return;
  }
  for (float& v : curve) v = Mathf::Clamp01(v);
  curve_ = std::move(curve);
  rate_ = ratePerSecond > 0.0f ? ratePerSecond : 30.0f;
  clip_ = clip;
  AudioSource* source = EnsureSource();
  source->clip = clip;
  source->loop = false;
  source->volume = volume;
  source->Play();
}

void LipSyncPlayer::Play(const AudioClipPtr& clip, std::span<const float> curve, float ratePerSecond) {
  if (!clip) {
    Log::Error("LipSyncPlayer on " + gameObject().name() + " was given no clip");
    return;
  }
  // Copies the points, so the caller's span need not outlive this call.
  curve_.assign(curve.begin(), curve.end());
  for (float& v : curve_) v = Mathf::Clamp01(v);
  rate_ = ratePerSecond > 0.0f ? ratePerSecond : 30.0f;
  clip_ = clip;
  AudioSource* source = EnsureSource();
  source->clip = clip;
  source->loop = false;
  source->volume = volume;
  source->Play();
}

void LipSyncPlayer::Stop() {
  if (AudioSource* s = source_.get()) s->Stop();
  clip_.reset();
}

bool LipSyncPlayer::isPlaying() const {
  const AudioSource* s = source_.get();
  // The source may be shared with other code: once its clip is replaced, this line no longer
  // counts as playing.
  return clip_ && s && s->clip == clip_ && s->isPlaying();
}

float LipSyncPlayer::mouthOpen() const {
  if (!isPlaying() || curve_.empty()) return 0.0f;
  const float x = source_->time() * rate_;
  const auto last = static_cast<float>(curve_.size() - 1);
  // Returning here for the last point and beyond keeps i + 1 in range below. At rate 30, time 0.05
  // s gives x = 1.5, halfway between points 1 and 2.
  if (x >= last) return curve_.back();
  const auto i = static_cast<std::size_t>(x);
  const float f = x - static_cast<float>(i);
  return curve_[i] + (curve_[i + 1] - curve_[i]) * f;
}

}  // namespace lb
