#pragma once
// A full-screen fade around scene loads and saves: FadeInPanel darkens the panel, FadeOutPanel
// clears it, each over `duration` / `speed` seconds of real time; isFading() tells whether one is
// under way. `FadeIn` and `FadeOut` name the two fades (the clip names the panel's animations use).
#include <string>

#include "platform/core/GameObject.h"

namespace lb {
class Image;
}  // namespace lb

class FadePanelControl : public lb::Component {
  LB_COMPONENT(FadePanelControl)

 public:
  static void Reflect(lb::ComponentTypeBuilder<FadePanelControl>& b);

  lb::Ref<lb::Image> fadePanel;
  std::string FadeIn = "FadeIn";
  std::string FadeOut = "FadeOut";
  float speed = 1.0f;     // playback speed
  float duration = 1.0f;  // seconds of one fade at speed 1

  void FadeInPanel();
  void FadeOutPanel();
  bool isFading() const { return static_cast<bool>(fade_); }

  void Awake() override;

 private:
  void Play(float targetAlpha);
  lb::Routine Fade(float targetAlpha);
  lb::RoutineHandle fade_;
};
