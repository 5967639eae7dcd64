#pragma once
// Relays an animation event to sounds: EventPlaySound(name) plays every record of that name that
// has a sound, on the object's audio source (clip replaced, volume `soundVolume`) or, without a
// source, at the object's position. A record in mode Once plays only the first time.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class AnimationSoundEvents : public lb::Component {
  LB_COMPONENT(AnimationSoundEvents)

 public:
  enum class SoundMode { Default = 0, Once = 1 };
  struct events {
    std::string eventName;
    std::string eventSound;  // clip name
    SoundMode playMode = SoundMode::Default;
    bool isPlayed = false;
  };
  static void Reflect(lb::ComponentTypeBuilder<AnimationSoundEvents>& b);

  float soundVolume = 0.75f;
  std::vector<events> SoundEvents;
  lb::Ref<lb::AudioSource> Audio;  // the object's source when it has one, taken at creation
  int soundsPlayed = 0;            // for tests and the state dump

  void Awake() override;
  void EventPlaySound(const std::string& SoundEvent);
};
