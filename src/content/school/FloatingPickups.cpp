/*
 * Hands every pickup the engine finds at start-up to the marker object, or does nothing when there
 * is none.
 */
#include "content/school/FloatingPickups.h"

#include "inventory/InventoryItem.h"
#include "platform/core/Engine.h"
#include "world/UIFloatingItem.h"

namespace content {

void FloatingPickups::Start() {
  UIFloatingItem* markers = UIFloatingItem::instance;
  if (!markers) return;
  for (InventoryItem* item : engine().FindObjectsOfType<InventoryItem>()) markers->Follow(&item->gameObject());
}

}  // namespace content
