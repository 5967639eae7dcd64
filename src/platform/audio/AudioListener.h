#pragma once
// Where sound is heard from (put it on the main camera's object). The master volume belongs to the
// AudioSystem; AudioListener::SetVolume / GetVolume are the listener-style way to reach it.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace lb {

class Engine;

class AudioListener : public Component {
  LB_COMPONENT(AudioListener)

 public:
  // Master volume 0..1 for every sound of `engine`.
  static void SetVolume(Engine& engine, float volume);
  static float GetVolume(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
