#pragma once
// The AudioSystem's backend on OpenAL Soft: each engine voice plays on a device voice, clips are
// uploaded once (stereo clips are mixed down to mono so they can be positioned), the listener
// follows what the AudioSystem reports. A voice that finds every device voice busy is dropped
// (the AudioSystem still keeps its timing).
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/OpenAlDevice.h"
#include "platform/audio/AudioBackend.h"

namespace lb::frontend {

class OpenAlAudioBackend : public AudioBackend {
 public:
  explicit OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device);
  ~OpenAlAudioBackend() override;

  const char* name() const override { return "OpenAL"; }
  void StartVoice(VoiceId id, const VoiceParams& params) override;
  void UpdateVoice(VoiceId id, const VoiceParams& params) override;
  void PauseVoice(VoiceId id, bool paused) override;
  void StopVoice(VoiceId id) override;
  void SetListener(const Vector3& position, const Quaternion& rotation, float masterVolume) override;
  bool hrtfAvailable() const override { return device_->hrtfAvailable(); }
  void SetHrtf(bool on) override { device_->SetHrtf(on); }
  bool hrtfOn() const override { return device_->hrtfOn(); }

  OpenAlDevice& device() { return *device_; }
  // Device voice of an engine voice, -1 when it is not sounding.
  int DeviceVoice(VoiceId id) const;

 private:
  unsigned Buffer(const AudioClipPtr& clip);
  static VoiceSettings Settings(const VoiceParams& p);

  struct ClipEntry {
    std::weak_ptr<AudioClip> owner;
    unsigned buffer = 0;
  };
  std::unique_ptr<OpenAlDevice> device_;
  std::unordered_map<const AudioClip*, ClipEntry> clips_;
  std::array<VoiceId, OpenAlDevice::kVoiceCount> voiceOwner_{};  // engine voice on each device voice
  std::vector<float> mono_;
};

}  // namespace lb::frontend
