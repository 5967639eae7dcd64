/*
 * Builds clips, replacing unusable formats and lengths with defaults and logging an error, so
 * creation doesn't fail on them.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace lb {

namespace {
// Runs before any length is worked out, so the division by `frequency` in FromSamples can't meet
// zero.
void Sanitize(AudioClip& c) {
  if (c.channels < 1 || c.channels > 2) {
    Log::Error("AudioClip " + c.name + ": " + std::to_string(c.channels) + " channels is not supported; using 1");
    c.channels = 1;
  }
  if (c.frequency < 1000 || c.frequency > 192000) {
    Log::Error("AudioClip " + c.name + ": sample rate " + std::to_string(c.frequency) +
               " is out of range; using 22050");
    c.frequency = 22050;
  }
}
}  // namespace

AudioClipPtr AudioClip::Create(std::string name, float lengthSeconds, int channels, int frequency) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->channels = channels;
  c->frequency = frequency;
  Sanitize(*c);
  // NaN compares false with 0, so it needs the finite check.
  if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0f) {
    Log::Error("AudioClip " + c->name + ": length must be a number >= 0; using 0");
    lengthSeconds = 0.0f;
  }
  c->length = lengthSeconds;
  return c;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int frequency) {
  auto c = Create(std::move(name), 0.0f, channels, frequency);
  c->samples = std::move(samples);
  // Uses the corrected format: 44100 interleaved samples in 2 channels at 22050 make 22050 frames,
  // or 1 second.
  c->length = static_cast<float>(c->sampleFrames()) / static_cast<float>(c->frequency);
  return c;
}

}  // namespace lb
