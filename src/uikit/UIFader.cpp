/*
 * Two coroutines step the alpha of one static colour, leaving its red, green and blue alone, and
 * report through static flags.
 */
#include "uikit/UIFader.h"

#include "platform/core/Time.h"

lb::Color UIFader::fadeColor = lb::Color::white();
float UIFader::blinkTime = 0.0f;
bool UIFader::canFadeOut = false;
bool UIFader::isFaded = false;

lb::Routine UIFader::FadeIn(const lb::Time& time, float fadeSpeed) {
  isFaded = false;
  fadeColor.a = 0.0f;
  while (fadeColor.a <= 0.95f) {
    fadeColor.a += fadeSpeed * time.fixedDeltaTime;
    co_await lb::NextFrame{};
  }
  fadeColor.a = 1.0f;
  isFaded = true;
  if (blinkTime > 0.0f) {
    co_await lb::WaitForSecondsRealtime{blinkTime};
    canFadeOut = true;
  }
}

lb::Routine UIFader::FadeOut(const lb::Time& time, float fadeSpeed) {
  isFaded = false;
  // Needs a positive fadeSpeed to end. From alpha 1 at speed 1.2 with a 0.02 s step, 38 steps of
  // 0.024 reach 0.088, and the rest is cut to 0.
  while (fadeColor.a >= 0.1f) {
    fadeColor.a -= fadeSpeed * time.fixedDeltaTime;
    co_await lb::NextFrame{};
  }
  fadeColor.a = 0.0f;
  // Withdraws the permission, so the next waiting fade-out needs a new one.
  canFadeOut = false;
  isFaded = true;
}

void UIFader::Reset() {
  fadeColor = lb::Color::white();
  blinkTime = 0.0f;
  canFadeOut = false;
  isFaded = false;
}
