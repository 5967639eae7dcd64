/*
 * Derives the interaction state, and from it the tint, on demand. Pointer handlers just set two
 * flags; the state is worked out from these, the interactable switches and the event system's
 * selection at each call, so no stored state can go stale.
 */
#include "platform/widgets/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"

namespace lb {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

SelectionState Selectable::currentState() const {
  // The order is the priority: disabled beats everything, and hover beats selected.
  if (!IsInteractable()) return SelectionState::Disabled;
  // Dragging off the widget while holding the button ends the pressed look; coming back restores
  // it, since the down flag stays set until release.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  if (const auto* events = engine().TryGet<EventSystem>();
      events && events->currentSelectedGameObject() == &gameObject())
    return SelectionState::Selected;
  return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
  switch (currentState()) {
    case SelectionState::Normal:
      return normalColor;
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Selected:
      return selectedColor;
    case SelectionState::Disabled:
      return disabledColor;
  }
  return normalColor;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown_ = false;
}

}  // namespace lb
