/*
 * Polls the input layer at start and in every late update, and touches the canvas group just when
 * the answer changes.
 */
#include "uikit/TouchControlsVisibility.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/CanvasGroup.h"

void TouchControlsVisibility::Awake() {
  group_ = gameObject().GetComponent<lb::CanvasGroup>();
  if (!group_) group_ = gameObject().AddComponent<lb::CanvasGroup>();
  Apply(engine().Get<lb::Input>().touchControlsWanted());
}

void TouchControlsVisibility::LateUpdate() { Apply(engine().Get<lb::Input>().touchControlsWanted()); }

void TouchControlsVisibility::Apply(bool shown) {
  // The initial -1 equals neither 0 nor 1, so the first call gets through and sets the group.
  if (shown_ == static_cast<int>(shown)) return;
  shown_ = shown ? 1 : 0;
  group_->alpha = shown ? 1.0f : 0.0f;
  group_->blocksRaycasts = shown;
  group_->interactable = shown;
}
