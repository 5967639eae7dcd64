#pragma once
// A sound: its length in seconds, channel count, sample rate and, when it has been loaded or
// synthesized, its samples (interleaved floats in -1..1). A clip without samples still has a
// length, so headless runs keep the same timing. Clips are shared through std::shared_ptr.
#include <memory>
#include <string>
#include <vector>

namespace lb {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  // A clip of `lengthSeconds` (>= 0) with no samples.
  static AudioClipPtr Create(std::string name, float lengthSeconds, int channels = 1, int frequency = 22050);
  // A clip holding `samples` (interleaved); its length follows from the sample count.
  static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels = 1,
                                  int frequency = 22050);

  std::string name;
  float length = 0.0f;    // seconds
  int channels = 1;       // 1 or 2
  int frequency = 22050;  // samples per second per channel
  std::vector<float> samples;

  bool hasSamples() const { return !samples.empty(); }
  int sampleFrames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Bumped when the samples change, so the backend re-uploads them.
  unsigned version = 0;
};

}  // namespace lb
