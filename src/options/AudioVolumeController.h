#pragma once
// Keeps the audio system's master volume at the stored "Game"/"Volume" (0..1) every frame, where no
// game manager does it (the main menu). A missing or unreadable value leaves the volume alone.
#include "platform/core/Component.h"

class AudioVolumeController : public lb::Component {
  LB_COMPONENT(AudioVolumeController)

 public:
  void Update() override;
};
