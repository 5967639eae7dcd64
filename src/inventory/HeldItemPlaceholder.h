#pragma once
// Holds a place in the switcher's list for a held item that is not built yet (the weapon): it
// answers every held-item message and does nothing, and its model child stays hidden, so the
// switcher never counts it as out.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class HeldItemPlaceholder : public lb::Component {
  LB_COMPONENT(HeldItemPlaceholder)

 public:
  static void Reflect(lb::ComponentTypeBuilder<HeldItemPlaceholder>& b);

  void Ignore() {}
};
