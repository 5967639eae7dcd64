#pragma once
// A sound a Use starts: Once plays the source unless it already plays; Switch plays the switch
// click and toggles the source on and off (a radio, a tap).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class AudioSource;
}

enum class AudioType { Once = 0, Switch = 1 };

class InteractAudio : public lb::Component {
  LB_COMPONENT(InteractAudio)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InteractAudio>& b);

  lb::Ref<lb::AudioSource> audioS;  // on this object, at start
  AudioType audioType = AudioType::Once;
  std::string switchSound;  // clip name
  float switchVolume = 1.0f;
  bool isPlaying = false;

  void Start() override;
  void UseObject();
};
