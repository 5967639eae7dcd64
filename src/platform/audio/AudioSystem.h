#pragma once
// Plays sounds: keeps every voice's playback time on real (unscaled) time — a paused game
// (time scale 0) does not stop sounds — ends voices when their clip is over, and drives the
// backend. Get it with engine.Get<AudioSystem>(). Time bookkeeping: a voice started during
// frame N has played exactly (unscaledTime(M) - unscaledTime(N)) × pitch seconds at frame M; it
// ends at the first frame where that reaches the clip length (never, while it loops).
//
// At most kMaxVoices voices play at once; a request beyond that is refused with a warning.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace lb {

class Engine;
class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kMaxVoices = 128;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  int Order() const override { return 50; }

  // Replaces the backend (null restores the null backend). Live voices are restarted on the new
  // one at their current time.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Master volume 0..1 (values outside are clamped).
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Volume 0..1 of one mix group, multiplied into every voice of its sources (clamped; a value
  // that is not a number keeps 1). Applied to live voices from the next frame.
  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const;

  // Binaural (HRTF) rendering for headphones: the wish is kept and handed to every backend set
  // later; the output applies it where it offers HRTF (AudioBackend::hrtfAvailable).
  void SetHrtf(bool on);
  bool hrtfWanted() const { return hrtf_; }

  // --- voices (used by AudioSource) ---
  // Starts `clip` for `owner` at `startTime` seconds; 0 when refused (no clip, no free voice).
  VoiceId StartVoice(AudioSource& owner, const AudioClipPtr& clip, float volumeScale, bool oneShot, float startTime);
  void StopVoice(VoiceId id);
  void PauseVoice(VoiceId id, bool paused);
  bool HasVoice(VoiceId id) const { return Find(id) != nullptr; }
  bool IsVoicePlaying(VoiceId id) const;
  float VoiceTime(VoiceId id) const;
  void SetVoiceTime(VoiceId id, float seconds);
  void StopVoicesOf(const AudioSource& owner);
  void PauseVoicesOf(const AudioSource& owner, bool paused);
  bool AnyVoicePlaying(const AudioSource& owner) const;
  int liveVoiceCount() const { return static_cast<int>(voices_.size()); }

  void Add(AudioListener* listener);
  void Remove(AudioListener* listener);
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

  void OnFrameBegin() override;
  void OnLateFrame() override;
  void OnFrameEnd() override;

 private:
  struct Voice {
    VoiceId id = 0;
    Ref<AudioSource> owner;
    AudioClipPtr clip;
    double time = 0.0;
    float volumeScale = 1.0f;
    bool oneShot = false;
    bool paused = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  VoiceParams ParamsOf(const Voice& v) const;
  // Starts `v` on the backend at its current time, paused when it is.
  void StartOnBackend(const Voice& v);
  void EndVoice(std::size_t index);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  bool hrtf_ = false;
  std::vector<Voice> voices_;
  std::vector<AudioListener*> listeners_;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1.0f;
  float groupVolumes_[kAudioGroupCount] = {1.0f, 1.0f, 1.0f};
};

}  // namespace lb
