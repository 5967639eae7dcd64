/*
 * Turns a character to preset views and fires its animation triggers. The arrow methods work out
 * the next view from currentState and hand it to Show, which stores it, turns the character and
 * writes the label. Start has to run before the arrows are used, because it builds the rotations
 * Show applies. Missing references are skipped.
 */
#include "uikit/UIManager.h"

#include "interfaces/UiMessages.h"
#include "platform/animation/Animator.h"
#include "platform/widgets/Text.h"

void UIManager::Reflect(lb::ComponentTypeBuilder<UIManager>& b) {
  b.Field("frontText", &UIManager::frontText);
  b.Field("backText", &UIManager::backText);
  b.Field("rightText", &UIManager::rightText);
  b.Field("leftText", &UIManager::leftText);
  b.Field("frontYRotationValue", &UIManager::frontYRotationValue);
  b.Field("backYRotationValue", &UIManager::backYRotationValue);
  b.Field("rightYRotationValue", &UIManager::rightYRotationValue);
  b.Field("leftYRotationValue", &UIManager::leftYRotationValue);
  b.Message(ui_msg::LeftArrow, &UIManager::LeftArrow);
  b.Message(ui_msg::RightArrow, &UIManager::RightArrow);
  b.Message(ui_msg::TriggerIdle, &UIManager::TriggerIdle);
  b.Message(ui_msg::TriggerWalk, &UIManager::TriggerWalk);
  b.Message(ui_msg::TriggerRun, &UIManager::TriggerRun);
  b.Message(ui_msg::TriggerBow, &UIManager::TriggerBow);
}

void UIManager::Start() {
  // Sets the state without calling Show, so the character's rotation and the label keep their
  // scene values until the first arrow press.
  currentState = ViewState::frontView;
  // The angles are read once, here; changing a rotation field later has no effect on the views.
  front_ = lb::Quaternion::Euler(0.0f, frontYRotationValue, 0.0f);
  back_ = lb::Quaternion::Euler(0.0f, backYRotationValue, 0.0f);
  right_ = lb::Quaternion::Euler(0.0f, rightYRotationValue, 0.0f);
  left_ = lb::Quaternion::Euler(0.0f, leftYRotationValue, 0.0f);
  if (!animator && character) animator = character->GetComponent<lb::Animator>();
}

// With the default angles, presses from the front view give yaw 60, 150 and -100, and the fourth
// returns to -18.
void UIManager::LeftArrow() {
  switch (currentState) {
    case ViewState::frontView:
      Show(ViewState::rightView);
      break;
    case ViewState::rightView:
      Show(ViewState::backView);
      break;
    case ViewState::backView:
      Show(ViewState::LeftView);
      break;
    case ViewState::LeftView:
      Show(ViewState::frontView);
      break;
  }
}

// Walks the same ring backwards, so a press here undoes one of LeftArrow: from the front view the
// first press gives yaw -100.
void UIManager::RightArrow() {
  switch (currentState) {
    case ViewState::frontView:
      Show(ViewState::LeftView);
      break;
    case ViewState::LeftView:
      Show(ViewState::backView);
      break;
    case ViewState::backView:
      Show(ViewState::rightView);
      break;
    case ViewState::rightView:
      Show(ViewState::frontView);
      break;
  }
}

void UIManager::Show(ViewState view) {
  // Stored even when there is no character or label to update, so the arrows keep their place in
  // the ring.
  currentState = view;
  // The front view is the default, which is why its case below is empty. Both pointers refer to
  // members, so nothing is copied while choosing.
  const lb::Quaternion* rotation = &front_;
  const std::string* label = &frontText;
  switch (view) {
    case ViewState::frontView:
      break;
    case ViewState::rightView:
      rotation = &right_, label = &rightText;
      break;
    case ViewState::LeftView:
      rotation = &left_, label = &leftText;
      break;
    case ViewState::backView:
      rotation = &back_, label = &backText;
      break;
  }
  // Replaces the local rotation instead of adding to it, so turns do not build up and each view is
  // relative to the character's parent.
  if (character) character->transform().SetLocalRotation(*rotation);
  if (viewStatusText) viewStatusText->text = *label;
}

// The name goes to the animator unchanged, so the strings in the four callers must match the
// triggers of its state machine.
void UIManager::Fire(const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void UIManager::TriggerIdle() { Fire("idleTrigger"); }
void UIManager::TriggerWalk() { Fire("walkTrigger"); }
void UIManager::TriggerRun() { Fire("runTrigger"); }
void UIManager::TriggerBow() { Fire("bowTrigger"); }
