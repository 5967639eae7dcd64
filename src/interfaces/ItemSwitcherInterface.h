#pragma once
// The held-item switcher as the inventory, the interaction, the drag and the player see it. The
// switcher (ItemSwitcher, under the player's camera rig) derives from it and registers itself in
// the script registry as `bl_ItemSwitcher`. Held-item IDs are indices into its ordered list; the
// item database's useSwitcherID refers to them. The switcher talks to each held item only
// through the messages of inventory/InventoryMessages.h (namespace held_msg).
//
// The list order is fixed, and the item database's useSwitcherID values follow it.
enum HeldItemId : int { kHeldFlashlight = 0, kHeldLantern = 1, kHeldCandle = 2, kHeldWeapon = 3 };
#include "platform/core/Component.h"

namespace lb {
class GameObject;
}

class ItemSwitcherInterface : public lb::Component {
 public:
  int currentItem = -1;         // held item that is out (or being brought out), -1 for none
  int currentLightObject = -1;  // held item that is the current light source, -1 for none
  int weaponItem = -1;          // held item that is the weapon, -1 for none

  // Brings out held item `id`, swapping (after the old one's hide motion) if another is out.
  virtual void selectItem(int id) = 0;
  // Puts the current item away with its hide motion / at once.
  virtual void DeselectItems() = 0;
  virtual void DisableItems() = 0;
  // True when any held item is out.
  virtual bool CheckActiveItem() const = 0;
  // Lowers (true) or raises (false) the held item: ladders and grabs.
  virtual void Ladder(bool enter) = 0;
  // Number of held items and the one at index `id` (null when out of range).
  virtual int ItemCount() const = 0;
  virtual lb::GameObject* ItemAt(int id) const = 0;
  // Index of `obj` in the list, -1 when absent.
  virtual int GetIDByObject(const lb::GameObject* obj) const = 0;
};

// A held item whose charge a carried supply refills (the flashlight from batteries, the lantern
// from oil). The inventory's combine action finds it among the held object's components.
class ReloadableHeldItem {
 public:
  virtual ~ReloadableHeldItem() = default;
  virtual bool CanReload() const = 0;
};
