/*
 * Turns pointer presses on a screen widget into held input: down and up both go through Raise,
 * which drives either the bound key or the named button.
 */
#include "ui/TouchControlButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/InputController.h"

void TouchControlButton::Reflect(lb::ComponentTypeBuilder<TouchControlButton>& b) {
  b.Field("buttonName", &TouchControlButton::buttonName);
  b.Field("bindingName", &TouchControlButton::bindingName);
}

void TouchControlButton::OnPointerDown(lb::PointerEventData&) { Raise(true); }
void TouchControlButton::OnPointerUp(lb::PointerEventData&) { Raise(false); }

void TouchControlButton::OnDisable() {
  // A button hidden under the finger must not stay held.
  if (held_) Raise(false);
}

void TouchControlButton::Raise(bool down) {
  lb::Input& input = engine().Get<lb::Input>();
  if (!bindingName.empty()) {
    if (down) {
      // The key is looked up on press only and kept, so the release lifts the same key even if the
      // binding changed meanwhile; None leaves the input alone.
      const InputController* bindings = engine().FindObjectOfType<InputController>(true);
      heldKey_ = bindings ? bindings->GetInput(bindingName) : lb::KeyCode::None;
    }
    if (heldKey_ != lb::KeyCode::None) input.SetKeyState(heldKey_, down);
  } else if (!buttonName.empty()) {
    input.SetButtonState(buttonName, down);
  }
  held_ = down;
}
