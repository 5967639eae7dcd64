#pragma once
// The inventory as world objects ask it about keys: whether an item is carried and taking units
// of it away. The inventory store derives from it and attaches itself to the game manager's
// inventoryScript; until then nothing answers and doors say "Inventory script is not set!".
#include "platform/core/Component.h"

class InventoryFace : public lb::Component {
 public:
  // True when at least one unit of the item with database index `ItemID` is carried.
  virtual bool CheckItemIDInventory(int ItemID) const = 0;
  // Removes `amount` units of item `id` (its slot empties at zero); nothing when not carried.
  virtual void RemoveItem(int id, int amount = 1) = 0;
};
