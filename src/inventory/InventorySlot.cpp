/*
 * Hands taps and drops to the inventory under the slot's id, and on update turns the stack's state
 * into a frame colour. Without an inventory, taps and drops do nothing and the tint stays as it
 * was.
 */
#include "inventory/InventorySlot.h"

#include "inventory/Inventory.h"
#include "inventory/InventoryItemData.h"
#include "platform/widgets/Image.h"

void InventorySlot::Reflect(lb::ComponentTypeBuilder<InventorySlot>& b) {
  b.Field("id", &InventorySlot::id);
  b.Field("inventory", &InventorySlot::inventory);
  b.Field("itemData", &InventorySlot::itemData);
  b.Field("isCombining", &InventorySlot::isCombining);
  b.Field("isCombinable", &InventorySlot::isCombinable);
  b.Field("isSelected", &InventorySlot::isSelected);
  b.Field("frame", &InventorySlot::frame);
}

void InventorySlot::Click() {
  if (inventory) inventory->SlotClicked(id);
}

void InventorySlot::OnDrop(lb::PointerEventData& e) {
  if (!inventory || !e.pointerDrag) return;
  if (auto* stack = e.pointerDrag->GetComponent<InventoryItemData>()) inventory->MoveStack(*stack, id);
}

// The frame: the slot tint of its state (combine mode keeps the tint it set), darker when empty.
void InventorySlot::Update() {
  InventoryItemData* stack = itemData.get();
  // A stack whose item is null counts as empty from here on: its isDisabled is left alone and the
  // frame goes faint.
  if (stack && !stack->item) stack = nullptr;
  if (stack) {
    if (stack->selected)
      tint = inventory ? inventory->slotSelected : tint;
    else if (!isCombining && inventory)
      tint = inventory->slotNormal;
    stack->isDisabled = isCombining;
  } else if (!isCombining && inventory) {
    tint = inventory->slotNormal;
  }
  if (!frame) return;
  // The dimming works on a copy, because combine mode does not reset tint: scaling it in place
  // would give 0.45, then 0.2025, and so on.
  lb::Color shown = tint;
  if (!stack) shown.a *= 0.45f;  // an empty slot is a faint frame
  frame->color = shown;
}
