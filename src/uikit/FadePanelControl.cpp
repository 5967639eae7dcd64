/*
 * Plays the fade-in or fade-out clip when the matching UI message arrives. Awake finds the clip
 * player on the panel's object, and both handlers go through PlayClip, which does nothing while
 * `anim` is null.
 */
#include "uikit/FadePanelControl.h"

#include "interfaces/UiMessages.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/widgets/Image.h"

void FadePanelControl::Reflect(lb::ComponentTypeBuilder<FadePanelControl>& b) {
  b.Field("FadeIn", &FadePanelControl::FadeIn);
  b.Field("FadeOut", &FadePanelControl::FadeOut);
  b.Field("speed", &FadePanelControl::speed);
  b.Message(ui_msg::FadeInPanel, &FadePanelControl::FadeInPanel);
  b.Message(ui_msg::FadeOutPanel, &FadePanelControl::FadeOutPanel);
}

void FadePanelControl::Awake() {
  if (fadePanel) anim = fadePanel->gameObject().GetComponent<lb::Animation>();
  if (!anim) lb::Log::Error("Animation component does not exist!");
}

void FadePanelControl::FadeInPanel() { PlayClip(FadeIn); }
void FadePanelControl::FadeOutPanel() { PlayClip(FadeOut); }

bool FadePanelControl::isFading() const { return anim && anim->isPlaying(); }

void FadePanelControl::PlayClip(const std::string& clip) {
  if (!anim) return;
  // Written before each play, so a changed `speed` counts from the next fade; without a state only
  // this step is skipped.
  if (lb::AnimationState* state = anim->GetState(clip)) state->speed = speed;
  anim->Play(clip);
}
