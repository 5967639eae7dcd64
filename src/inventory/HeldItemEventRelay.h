#pragma once
// On a held item's model (the clip player's object): hands the clips' animation events to the
// held item object above it, where the item's component answers them.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class HeldItemEventRelay : public lb::Component {
  LB_COMPONENT(HeldItemEventRelay)

 public:
  static void Reflect(lb::ComponentTypeBuilder<HeldItemEventRelay>& b);

  void FlashlightOn();
  void BlowOut();
};
