#pragma once
// A small level for the held-item suites: a floor, the real player rig (with its switcher and
// held lights) and the real "GAMEMANAGER", plus a stand-in inventory holding a few item records
// and counting what the player carries.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/InventoryInterface.h"
#include "interfaces/Item.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

class CandleItem;
class FlashlightScript;
class ItemSwitcher;
class LanternItem;

namespace held_fixture {

// The item records are "Flashlight", "Lantern", "Candle", "Battery", "Oil", "Revolver", "Bullets" with IDs from 11 on
// (after the door keys); `slots` bounds how many different items fit.
class FakeInventory : public InventoryInterface {
  LB_COMPONENT(FakeInventory)

 public:
  FakeInventory();

  std::vector<Item> items;
  std::map<int, int> carried;  // item ID -> amount
  int slots = 8;

  int IdOf(const std::string& title) const;
  void Give(const std::string& title, int amount = 1) { AddItem(IdOf(title), amount); }
  int Amount(const std::string& title) const { return GetItemAmount(IdOf(title)); }

  const Item* GetItem(int itemID) const override;
  const Item* GetItemByTitle(const std::string& title) const override;
  bool CheckInventorySpace() const override { return static_cast<int>(carried.size()) < slots; }
  bool CheckItemIDInventory(int ItemID) const override { return carried.count(ItemID) > 0; }
  bool CheckSWIDInventory(int switcherID) const override;
  int GetItemAmount(int itemID) const override;
  int GetSlotId(int itemID) const override;
  void AddItem(int itemID, int amount) override;
  void RemoveItem(int id) override { RemoveItemAmount(id, 1); }
  void RemoveItemAll(int id) override { carried.erase(id); }
  void RemoveItemAmount(int id, int amount) override;
  void SetItemAmount(int itemID, int amount) override;
  void ExpandSlots(int slotsAmount) override { slots += slotsAmount; }
  lb::GameObject* DropItemGroundAndGet(int) override { return nullptr; }
};

struct Level {
  std::unique_ptr<lb::Engine> engine;
  FakeInventory* inventory = nullptr;
  ItemSwitcher* switcher = nullptr;
  FlashlightScript* flashlight = nullptr;
  LanternItem* lantern = nullptr;
  CandleItem* candle = nullptr;
};

// Built, started and stepped past the tutorial; nothing carried.
Level MakeLevel();
int Frames(float seconds);
void Step(Level& level, float seconds);
// Taps the key of the "Flashlight" binding and steps two frames.
void TapLightKey(Level& level);

}  // namespace held_fixture
