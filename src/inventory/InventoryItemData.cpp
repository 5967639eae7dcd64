/*
 * Keeps a stack's amount label current and lets the stack be dragged between slots. A drag lifts
 * the stack out of its slot, follows the pointer, and at the end puts it under the slot that
 * slotID names. The inventory is shared state here: it supplies the grid and the slots, and is
 * told when a selected stack is disabled.
 */
#include "inventory/InventoryItemData.h"

#include "interfaces/Item.h"
#include "inventory/Inventory.h"
#include "inventory/InventorySlot.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

void InventoryItemData::Reflect(lb::ComponentTypeBuilder<InventoryItemData>& b) {
  b.Field("itemTitle", &InventoryItemData::itemTitle);
  b.Field("m_amount", &InventoryItemData::m_amount);
  b.Field("slotID", &InventoryItemData::slotID);
  b.Field("selected", &InventoryItemData::selected);
  b.Field("isDisabled", &InventoryItemData::isDisabled);
  b.Field("textAmount", &InventoryItemData::textAmount);
  b.Field("icon", &InventoryItemData::icon);
  b.Field("inventory", &InventoryItemData::inventory);
}

// An ordinary item gives "" for 1 and "3" for 3, while a weapon or bullets give "1" for 1. Zero is
// written as "0" for both.
std::string InventoryItemData::AmountLabel(const Item& item, int amount) {
  if (amount == 1 && item.itemType != typeEnum::Weapon && item.itemType != typeEnum::Bullets) return {};
  return std::to_string(amount);
}

void InventoryItemData::Update() {
  // Written only when the amount changes: the label costs nothing on a quiet frame.
  if (!item || !textAmount || shownAmount_ == m_amount) return;
  shownAmount_ = m_amount;
  textAmount->text = AmountLabel(*item, m_amount);
}

void InventoryItemData::OnDisable() {
  if (selected && inventory && item) inventory->Deselect(slotID);
}

void InventoryItemData::OnBeginDrag(lb::PointerEventData& e) {
  if (isDisabled || !item || !inventory) return;
  // Set only after the refusals above, so OnDrag and OnEndDrag ignore a drag that was not allowed
  // to begin.
  dragging_ = true;
  // Lifted out of its slot to the grid's parent so it draws over every slot, and see-through for
  // the pointer so the slot under it receives the drop.
  lb::Transform* grid = inventory->SlotsPanel ? inventory->SlotsPanel->transform().parent() : nullptr;
  if (grid) transform().SetParent(grid, true);
  if (icon) icon->raycastTarget = false;
  OnDrag(e);
}

void InventoryItemData::OnDrag(lb::PointerEventData& e) {
  if (!dragging_) return;
  if (auto* rect = gameObject().GetComponent<lb::RectTransform>()) {
    const lb::Screen& screen = engine().Get<lb::Screen>();
    rect->SetScreenPosition(e.position, {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
  }
}

void InventoryItemData::OnEndDrag(lb::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // Restored before the early returns below; otherwise a stack without a valid slot would stay
  // deaf to the pointer.
  if (icon) icon->raycastTarget = true;
  if (!inventory || slotID < 0 || slotID >= inventory->SlotCount()) return;
  InventorySlot* slot = inventory->slots[static_cast<std::size_t>(slotID)].get();
  if (!slot) return;
  // slotID is read now, not remembered from the start of the drag: if the drop changed it the
  // stack lands in the new slot, and if not it returns to the old one.
  transform().SetParent(&slot->transform(), false);
  if (auto* rect = gameObject().GetComponent<lb::RectTransform>()) rect->StretchToParent();
}
