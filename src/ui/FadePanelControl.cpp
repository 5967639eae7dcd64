/*
 * Moves one image's alpha to 1 or 0 in a coroutine. Both public fades go through Play, which stops
 * a running fade before starting the next, so two never pull at the same colour. fade_ is both the
 * handle to stop and the busy flag, cleared when the routine ends.
 */
#include "ui/FadePanelControl.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/widgets/Image.h"

void FadePanelControl::Reflect(lb::ComponentTypeBuilder<FadePanelControl>& b) {
  b.Field("FadeIn", &FadePanelControl::FadeIn);
  b.Field("FadeOut", &FadePanelControl::FadeOut);
  b.Field("speed", &FadePanelControl::speed);
  b.Field("duration", &FadePanelControl::duration);
  b.Message("FadeInPanel", &FadePanelControl::FadeInPanel);
  b.Message("FadeOutPanel", &FadePanelControl::FadeOutPanel);
}

void FadePanelControl::Awake() {
  if (!fadePanel) fadePanel = gameObject().GetComponent<lb::Image>();
  if (!fadePanel) lb::Log::Error("Fade panel image is not set on " + gameObject().name() + "!");
}

void FadePanelControl::FadeInPanel() { Play(1.0f); }
void FadePanelControl::FadeOutPanel() { Play(0.0f); }

void FadePanelControl::Play(float targetAlpha) {
  if (!fadePanel) return;
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(Fade(targetAlpha));
}

lb::Routine FadePanelControl::Fade(float targetAlpha) {
  // Duration 1 at speed 2 takes 0.5 s; a speed of zero or less skips the loop and jumps to the
  // target.
  const float length = speed > 0.0f ? duration / speed : 0.0f;
  // Starting from the present alpha lets an interrupted fade turn round without a jump.
  const float from = fadePanel ? fadePanel->color.a : targetAlpha;
  if (fadePanel) fadePanel->gameObject().SetActive(true);
  float elapsed = 0.0f;
  while (elapsed < length) {
    co_await lb::NextFrame{};
    // Unscaled time keeps the fade moving while the game's time is stopped.
    elapsed += time().unscaledDeltaTime;
    if (fadePanel) fadePanel->color.a = from + (targetAlpha - from) * (elapsed >= length ? 1.0f : elapsed / length);
  }
  if (fadePanel) {
    fadePanel->color.a = targetAlpha;
    // A cleared panel stays active, so it must stop catching the pointer.
    fadePanel->raycastTarget = targetAlpha > 0.0f;
  }
  fade_ = {};
}
