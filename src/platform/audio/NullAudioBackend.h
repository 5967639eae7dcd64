#pragma once
// The headless sound output: makes no sound, keeps a clock of the real time it has been given and
// counts the calls it received, so tests can see what would have been played.
#include "platform/audio/AudioBackend.h"

namespace lb {

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  void StartVoice(VoiceId, const VoiceParams&) override {
    ++started;
    ++live;
  }
  void UpdateVoice(VoiceId, const VoiceParams&) override { ++updates; }
  void PauseVoice(VoiceId, bool) override {}
  void StopVoice(VoiceId) override {
    ++stopped;
    --live;
  }
  void SetListener(const Vector3&, const Quaternion&, float master) override { masterVolume = master; }
  void EndFrame(float realSeconds) override { clockSeconds += realSeconds; }

  int started = 0;
  int stopped = 0;
  int live = 0;
  long long updates = 0;
  float masterVolume = 1.0f;
  double clockSeconds = 0.0;
};

}  // namespace lb
