#pragma once
// A full-screen image showing the shared fade colour (UIFader). Once the last fade has finished
// the image stops catching the pointer.
#include "platform/core/GameObject.h"

namespace lb {
class Image;
}

class UIFadePanel : public lb::Component {
  LB_COMPONENT(UIFadePanel)

 public:
  static void Reflect(lb::ComponentTypeBuilder<UIFadePanel>& b);

  lb::Ref<lb::Image> FadeImage;
  float FadeSpeed = 1.0f;     // alpha per second of physics-step length
  bool startFadeOut = false;  // fade out from the image's colour at start-up

  void FadeIn();
  void FadeOut();
  // Fades in and allows the fade-out after `time` seconds of real time.
  void FadeBlink(float time);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Replaces the running fade, if any, with `fade`.
  void Restart(lb::Routine fade);
  lb::RoutineHandle fade_;
};
