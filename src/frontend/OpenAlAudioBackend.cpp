/*
 * Maps engine voice ids to device voice slots, and clips to uploaded buffers. StartVoice gets a
 * buffer for the clip, plays it and records the id in the slot that Play returned; update, pause
 * and stop look that slot up again through DeviceVoice, which also checks that it is still
 * sounding. An id whose sound has ended by itself stays in its slot, ignored, until a new voice
 * overwrites it.
 */
#include "frontend/OpenAlAudioBackend.h"

#include <algorithm>
#include <span>

#include "platform/audio/AudioClip.h"

namespace lb::frontend {

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<OpenAlDevice> device) : device_(std::move(device)) {
  mono_.reserve(std::size_t{22050} * 4);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  // Members are destroyed after this body, so device_ is still alive here and the buffers go
  // before the device that made them.
  device_->StopAll();
  for (auto& [k, e] : clips_) device_->DeleteBuffer(e.buffer);
}

unsigned OpenAlAudioBackend::Buffer(const AudioClipPtr& clip) {
  if (!clip || !clip->hasSamples()) return 0;
  auto it = clips_.find(clip.get());
  // The key is a bare address, which a new clip can receive after an old one is freed. The weak
  // owner tells them apart: on a mismatch the stale buffer is deleted and the new clip uploaded.
  if (it != clips_.end() && it->second.owner.lock() == clip) return it->second.buffer;
  if (it == clips_.end()) it = clips_.emplace(clip.get(), ClipEntry{}).first;
  if (it->second.buffer) device_->DeleteBuffer(it->second.buffer);
  const int channels = std::max(1, clip->channels);
  const int frames = clip->sampleFrames();
  mono_.resize(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c)
      sum += clip->samples[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
    // Averaging keeps the mix within the range of its inputs: a stereo frame of 0.6 and 0.2
    // becomes 0.4, not 0.8.
    mono_[static_cast<size_t>(f)] = sum / static_cast<float>(channels);
  }
  it->second.owner = clip;
  it->second.buffer = device_->CreateBuffer(std::span<const float>(mono_), clip->frequency);
  return it->second.buffer;
}

VoiceSettings OpenAlAudioBackend::Settings(const VoiceParams& p) {
  VoiceSettings s;
  s.volume = p.volume;
  s.pitch = p.pitch;
  s.loop = p.loop;
  s.spatial = p.spatialBlend >= 0.5f;
  s.position = p.position;
  s.minDistance = p.minDistance;
  s.maxDistance = p.maxDistance;
  s.startTime = p.startTime;
  return s;
}

int OpenAlAudioBackend::DeviceVoice(VoiceId id) const {
  if (id == 0) return -1;
  for (size_t i = 0; i < voiceOwner_.size(); ++i)
    if (voiceOwner_[i] == id) return device_->IsPlaying(static_cast<int>(i)) ? static_cast<int>(i) : -1;
  return -1;
}

void OpenAlAudioBackend::StartVoice(VoiceId id, const VoiceParams& params) {
  const int voice = device_->Play(Buffer(params.clip), Settings(params));
  // Play also returns -1 for buffer 0 (no clip, no samples or a failed upload); the id is then not
  // recorded.
  if (voice >= 0) voiceOwner_[static_cast<size_t>(voice)] = id;
}

void OpenAlAudioBackend::UpdateVoice(VoiceId id, const VoiceParams& params) {
  const int voice = DeviceVoice(id);
  if (voice >= 0) device_->Update(voice, Settings(params));
}

void OpenAlAudioBackend::PauseVoice(VoiceId id, bool paused) {
  const int voice = DeviceVoice(id);
  if (voice >= 0) device_->Pause(voice, paused);
}

void OpenAlAudioBackend::StopVoice(VoiceId id) {
  const int voice = DeviceVoice(id);
  if (voice < 0) return;
  device_->Stop(voice);
  voiceOwner_[static_cast<size_t>(voice)] = 0;
}

void OpenAlAudioBackend::SetListener(const Vector3& position, const Quaternion& rotation, float masterVolume) {
  device_->SetListener(position, rotation * Vector3::forward(), rotation * Vector3::up());
  device_->SetMasterVolume(masterVolume);
}

}  // namespace lb::frontend
