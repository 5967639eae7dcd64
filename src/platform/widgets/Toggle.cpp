/*
 * Holds an on/off value that a left click flips, enabling the graphic to match before listeners
 * are told.
 */
#include "platform/widgets/Toggle.h"

#include "platform/widgets/Graphic.h"

namespace lb {

void Toggle::Reflect(ComponentTypeBuilder<Toggle>& b) {
  ReflectSelectable(b);
  b.Field("isOn", &Toggle::isOn_);
  b.Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again raises no event; the variant without notification still
  // refreshes the graphic.
  if (on == isOn_) return;
  isOn_ = on;
  UpdateGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace lb
