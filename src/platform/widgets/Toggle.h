#pragma once
// An on/off switch: a click flips it while interactable; onValueChanged is called when isOn
// changes. The optional `graphic` (a check mark) is enabled exactly while the toggle is on.
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace lb {

class Toggle : public Selectable, public IPointerClickHandler {
  LB_COMPONENT(Toggle)

 public:
  static void Reflect(ComponentTypeBuilder<Toggle>& b);
  Toggle() = default;

  WidgetEvent<bool> onValueChanged;  // listeners are not cloned
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace lb
