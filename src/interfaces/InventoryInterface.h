#pragma once
// The player's item store as everything below the flow asks it: doors (keys), pickups, held
// lights (batteries, oil, the candle's return), the director and the player (the key in hand).
// The inventory (Inventory, on GAMEMANAGER) derives from it and attaches itself to the game
// manager's `inventoryScript`; until then nothing answers and doors say "Inventory script is not
// set!". Item IDs are database indices (inventory/Item.h). Queries and removals act on the lowest
// slot first when an item is carried in several stacks.
#include "platform/core/Component.h"

namespace lb {
class GameObject;
}
struct Item;

class InventoryInterface : public lb::Component {
 public:
  // --- queries ---
  // The database record with that ID, or null (negative or past the end).
  virtual const Item* GetItem(int itemID) const = 0;
  // The item whose Title equals `title` (case-insensitive), or null.
  virtual const Item* GetItemByTitle(const std::string& title) const = 0;
  // True when at least one slot is empty.
  virtual bool CheckInventorySpace() const = 0;
  // True when at least one unit of the item with database index `ItemID` is carried.
  virtual bool CheckItemIDInventory(int ItemID) const = 0;
  // True when a carried item has that useSwitcherID.
  virtual bool CheckSWIDInventory(int switcherID) const = 0;
  // Amount of the first stack of that item; -1 when not carried.
  virtual int GetItemAmount(int itemID) const = 0;
  // Slot ID of the first stack of that item; -1 when none.
  virtual int GetSlotId(int itemID) const = 0;

  // --- mutations ---
  // Stacks onto a carried stackable item (even with every slot full), else takes the first empty
  // slot; nothing when there is no room.
  virtual void AddItem(int itemID, int amount) = 0;
  // One unit; the slot empties at zero. Nothing when not carried.
  virtual void RemoveItem(int id) = 0;
  // The whole first stack.
  virtual void RemoveItemAll(int id) = 0;
  // `amount` units of the first stack (all of it when amount >= its amount).
  virtual void RemoveItemAmount(int id, int amount) = 0;
  // Sets the amount of every stack of that item.
  virtual void SetItemAmount(int itemID, int amount) = 0;
  // Adds slots; beyond the maximum warns "Cannot carry more backpacks" and changes nothing.
  virtual void ExpandSlots(int slotsAmount) = 0;
  // Throws the first stack of `itemId` (the selected stack when negative) into the world in front
  // of the player as a pickup and returns it; null when there is nothing to drop.
  virtual lb::GameObject* DropItemGroundAndGet(int itemId) = 0;
};
