#pragma once
// An on-screen button of the touch controls. While the finger is down it holds the named touch
// button `buttonName` (read by gameplay as Input::GetButton / GetButtonUp), or, with a
// `bindingName`, the key the input bindings map that name to (read as Input::GetKey), so on-screen
// buttons and keyboards drive the same checks.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/widgets/EventHandlers.h"

class TouchControlButton : public lb::Component, public lb::IPointerDownHandler, public lb::IPointerUpHandler {
  LB_COMPONENT(TouchControlButton)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TouchControlButton>& b);

  std::string buttonName;   // named touch button ("Use", "Pause", "QuickLeft", ...)
  std::string bindingName;  // when set: raise the key bound to this input name instead

  void OnPointerDown(lb::PointerEventData& e) override;
  void OnPointerUp(lb::PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Raise(bool down);
  lb::KeyCode heldKey_ = lb::KeyCode::None;
  bool held_ = false;
};
