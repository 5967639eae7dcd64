#pragma once
// One slot of the inventory grid. Holds at most one stack (itemData); a tap (its Button, pointer or
// focus) selects the stack or, in combine mode, combines with it; a stack dragged onto it moves or
// swaps into it. The inventory owns the rules; the slot forwards and draws its frame.
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/EventHandlers.h"

namespace lb {
class Image;
}
class Inventory;
class InventoryItemData;

class InventorySlot : public lb::Component, public lb::IDropHandler {
  LB_COMPONENT(InventorySlot)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InventorySlot>& b);

  int id = -1;
  lb::Ref<Inventory> inventory;
  lb::Ref<InventoryItemData> itemData;  // the stack in it, or null
  bool isCombining = false;             // combine mode is on
  bool isCombinable = false;            // in combine mode: this slot's stack is a valid partner
  bool isSelected = false;
  lb::Ref<lb::Image> frame;  // the slot's frame image (optional: the store works without a screen)
  lb::Color tint = lb::Color::white();

  // The tap: select, or combine in combine mode.
  void Click();
  void OnDrop(lb::PointerEventData& e) override;
  void Update() override;
};
