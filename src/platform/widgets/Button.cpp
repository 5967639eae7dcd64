#include "platform/widgets/Button.h"

namespace lb {

void Button::Reflect(ComponentTypeBuilder<Button>& b) { b.Field<bool>("interactable", &Button::interactable); }

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Press();
}

}  // namespace lb
