#pragma once
// A full-screen fade played by two named animation clips on the panel's clip player (around scene
// loads and saves). Without a clip player it logs "Animation component does not exist!" at
// creation and stays inert; isFading() is then false.
#include <string>

#include "platform/core/GameObject.h"

namespace lb {
class Animation;
class Image;
}  // namespace lb

class FadePanelControl : public lb::Component {
  LB_COMPONENT(FadePanelControl)

 public:
  static void Reflect(lb::ComponentTypeBuilder<FadePanelControl>& b);

  lb::Ref<lb::Image> fadePanel;
  std::string FadeIn = "FadeIn";
  std::string FadeOut = "FadeOut";
  float speed = 1.0f;  // clip playback speed
  lb::Ref<lb::Animation> anim;

  void FadeInPanel();
  void FadeOutPanel();
  // The clip player is playing.
  bool isFading() const;

  void Awake() override;

 private:
  void PlayClip(const std::string& clip);
};
