/*
 * Starts fades on the shared UIFader colour and copies that colour onto the image every frame. The
 * public fade methods set blinkTime and then go through Restart, so this panel drives one fade at
 * a time.
 */
#include "uikit/UIFadePanel.h"

#include <utility>

#include "interfaces/UiMessages.h"
#include "platform/widgets/Image.h"
#include "uikit/UIFader.h"

void UIFadePanel::Reflect(lb::ComponentTypeBuilder<UIFadePanel>& b) {
  b.Field("FadeSpeed", &UIFadePanel::FadeSpeed);
  b.Field("startFadeOut", &UIFadePanel::startFadeOut);
  b.Message(ui_msg::FadeIn, &UIFadePanel::FadeIn);
  b.Message(ui_msg::FadeOut, &UIFadePanel::FadeOut);
  b.Message(ui_msg::FadeBlink, &UIFadePanel::FadeBlink);
}

void UIFadePanel::Awake() {
  if (!FadeImage) FadeImage = gameObject().GetComponent<lb::Image>();
  if (FadeImage) FadeImage->gameObject().SetActive(true);
}

void UIFadePanel::Start() {
  // Seeds the shared colour before the fade-out starts, since that fade begins at the current
  // alpha and Update overwrites the image's own colour.
  if (FadeImage) UIFader::fadeColor = FadeImage->color;
  if (startFadeOut) fade_ = StartCoroutine(UIFader::FadeOut(time(), FadeSpeed));
}

void UIFadePanel::Update() {
  if (!FadeImage) return;
  FadeImage->color = UIFader::fadeColor;
  if (UIFader::isFaded) FadeImage->raycastTarget = false;
}

void UIFadePanel::Restart(lb::Routine fade) {
  StopCoroutine(fade_);  // an empty or finished handle is ignored
  fade_ = StartCoroutine(std::move(fade));
}

void UIFadePanel::FadeIn() {
  // Clears what an earlier FadeBlink left behind; otherwise this fade-in would also wait and then
  // set canFadeOut.
  UIFader::blinkTime = 0.0f;
  Restart(UIFader::FadeIn(time(), FadeSpeed));
}

void UIFadePanel::FadeOut() {
  UIFader::blinkTime = 0.0f;
  Restart(UIFader::FadeOut(time(), FadeSpeed));
}

void UIFadePanel::FadeBlink(float time) {
  UIFader::blinkTime = time;
  // The parameter hides the component's clock method, hence this->.
  Restart(UIFader::FadeIn(this->time(), FadeSpeed));
}
