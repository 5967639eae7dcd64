#pragma once
// Shows the touch-control canvas only when the input layer wants touch controls (a phone, or a
// desktop once a finger has touched the screen): otherwise the canvas group is see-through and
// lets the pointer pass, so a keyboard-and-mouse player sees the plain game.
#include "platform/core/GameObject.h"

namespace lb {
class CanvasGroup;
}

class TouchControlsVisibility : public lb::Component {
  LB_COMPONENT(TouchControlsVisibility)

 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply(bool shown);
  lb::CanvasGroup* group_ = nullptr;
  int shown_ = -1;  // -1 before the first frame
};
