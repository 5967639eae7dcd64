/*
 * Binds the held-item messages named here to one empty handler, so each of them is answered by
 * this component and changes nothing.
 */
#include "inventory/HeldItemPlaceholder.h"

#include "interfaces/InventoryMessages.h"

void HeldItemPlaceholder::Reflect(lb::ComponentTypeBuilder<HeldItemPlaceholder>& b) {
  b.Message(held_msg::Select, &HeldItemPlaceholder::Ignore);
  b.Message(held_msg::Deselect, &HeldItemPlaceholder::Ignore);
  b.Message(held_msg::Disable, &HeldItemPlaceholder::Ignore);
  b.Message(held_msg::WallHit, &HeldItemPlaceholder::Ignore);
  b.Message(held_msg::LoaderSetItemEnabled, &HeldItemPlaceholder::Ignore);
}
