#pragma once
// OpenAL Soft output: a device and context, a fixed pool of sources ("voices") created at open
// so playing never allocates GL-side or AL-side objects per frame, buffers for decoded clips, the
// listener and the master volume. Positions are in the game's left-handed world (+z forward) and
// converted to OpenAL's right-handed one here.
//
// Two ways to open: the default output device (none on a machine without sound: Open returns
// null with a reason), or a loopback device that renders on demand (ALC_SOFT_loopback) for
// deterministic tests of the real mixer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace lb::frontend {

struct VoiceSettings {
  float volume = 1.0f;  // 0..1 (before the master volume)
  float pitch = 1.0f;   // > 0
  bool loop = false;
  bool spatial = true;         // false: plays at the listener (2D)
  Vector3 position;            // world metres, when spatial
  float minDistance = 1.0f;    // metres: full volume up to here
  float maxDistance = 500.0f;  // metres: attenuation stops here
  float startTime = 0.0f;      // seconds into the buffer (Play only)
};

class OpenAlDevice {
 public:
  static constexpr int kVoiceCount = 48;

  static std::unique_ptr<OpenAlDevice> OpenDefault(std::string& error);
  // A stereo float loopback device at `sampleRate` Hz.
  static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  bool isLoopback() const { return loopback_; }
  const std::string& deviceName() const { return deviceName_; }

  // Uploads mono 16-bit samples; returns a buffer id (0 on failure).
  unsigned CreateBuffer(std::span<const std::int16_t> samples, int sampleRate);
  // Mono float samples in -1..1, converted to 16-bit.
  unsigned CreateBuffer(std::span<const float> samples, int sampleRate);
  void DeleteBuffer(unsigned buffer);

  // Starts `buffer` on a free voice and returns the voice index, or -1 when every voice is busy
  // (the sound is dropped; callers treat it as already finished).
  int Play(unsigned buffer, const VoiceSettings& settings);
  void Update(int voice, const VoiceSettings& settings);
  void Stop(int voice);
  void Pause(int voice, bool paused);
  bool IsPlaying(int voice) const;
  // Playback position in seconds.
  float Offset(int voice) const;
  void StopAll();

  // Listener pose: position and orientation in world space.
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up);
  // 0..1, applied to every voice.
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // Binaural rendering (ALC_SOFT_HRTF): available when OpenAL Soft has HRTF data for the device's
  // format; SetHrtf resets the device with it asked on or off (a no-op without the extension).
  // Voices keep playing across the reset.
  bool hrtfAvailable() const;
  void SetHrtf(bool on);
  bool hrtfOn() const;

  // Loopback only: mixes `frames` stereo frames (interleaved left, right) into `out`.
  void Render(std::span<float> out);

 private:
  OpenAlDevice() = default;
  bool CreateContext(std::string& error, const int* attributes);
  std::vector<int> attributes_;  // the context's attributes without the closing 0 (a reset repeats them)
  void ApplySettings(unsigned source, const VoiceSettings& settings);

  void* device_ = nullptr;
  void* context_ = nullptr;
  bool loopback_ = false;
  std::string deviceName_;
  std::vector<unsigned> sources_;
  std::vector<std::int16_t> convert_;
  float masterVolume_ = 1.0f;
  void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace lb::frontend
