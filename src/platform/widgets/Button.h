#pragma once
// A clickable widget: a pointer click (or Press()) calls the onClick listeners while it is
// interactable.
#include "platform/core/ComponentType.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace lb {

class Button : public Selectable, public IPointerClickHandler {
  LB_COMPONENT(Button)

 public:
  static void Reflect(ComponentTypeBuilder<Button>& b);
  Button() = default;

  WidgetEvent<> onClick;  // listeners are not cloned: a clone starts with none

  // Clicks the button as a pointer would; does nothing unless interactable.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace lb
