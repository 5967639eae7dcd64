/*
 * Turns a left-button click into an onClick call, provided the widget is active, enabled and
 * interactable at that moment.
 */
#include "platform/widgets/Button.h"

#include "platform/widgets/Graphic.h"

namespace lb {

void Button::Reflect(ComponentTypeBuilder<Button>& b) { ReflectSelectable(b); }

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Press();
}

}  // namespace lb
