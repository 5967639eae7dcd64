#pragma once
// The real school with its game manager and player for the world-object suites, and stand-ins for
// what is not built yet: an inventory that carries what a test gives it, and a stalker published
// through VelmoraLink that records the declared messages she is sent.
#include <map>
#include <memory>
#include <string>

#include "content/SchoolLayout.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/Item.h"
#include "interfaces/VelmoraInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"

class DynamicObject;
class InteractManager;
class PlayerController;

namespace world_fixture {

class TestInventory : public InventoryInterface {
  LB_COMPONENT(TestInventory)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TestInventory>&) {}
  std::map<int, int> items;  // item id -> units
  bool CheckItemIDInventory(int ItemID) const override { return items.count(ItemID) && items.at(ItemID) > 0; }
  void RemoveItem(int id) override {
    if (items.count(id)) items[id] -= 1;
  }
  // The doors ask only about keys; the rest of the store is not needed by these fixtures. Items a
  // test names (a key's title for the prompt) are looked up here.
  std::map<int, Item> titled;
  const Item* GetItem(int id) const override {
    const auto it = titled.find(id);
    return it == titled.end() ? nullptr : &it->second;
  }
  const Item* GetItemByTitle(const std::string&) const override { return nullptr; }
  bool CheckInventorySpace() const override { return true; }
  bool CheckSWIDInventory(int) const override { return false; }
  int GetItemAmount(int id) const override { return CheckItemIDInventory(id) ? items.at(id) : -1; }
  int GetSlotId(int) const override { return -1; }
  void AddItem(int id, int amount) override { items[id] += amount; }
  void RemoveItemAll(int id) override { items.erase(id); }
  void RemoveItemAmount(int id, int amount) override {
    if (items.count(id)) items[id] -= amount;
  }
  void SetItemAmount(int id, int amount) override { items[id] = amount; }
  void ExpandSlots(int) override {}
  lb::GameObject* DropItemGroundAndGet(int) override { return nullptr; }
};

class StandInStalker : public VelmoraInterface {
  LB_COMPONENT(StandInStalker)

 public:
  static void Reflect(lb::ComponentTypeBuilder<StandInStalker>& b);
  bool enraged = false;
  bool hiding = false;
  int noiseAlerts = 0;   // AlertToPlayerPosition(false)
  int forcedAlerts = 0;  // AlertToPlayerPosition(true)
  int doorEvents = 0;    // TriggerDoorOpenCloseEvent
  int slams = 0;         // SlamOnPlayerFace
  int powerRestored = 0;
  bool IsMoodEnraged() const override { return enraged; }
  bool IsHidingFromPlayer() const override { return hiding; }
  void Alert(bool force) { ++(force ? forcedAlerts : noiseAlerts); }
  void DoorEvent() { ++doorEvents; }
  void Slam() { ++slams; }
  void Power() { ++powerRestored; }
};

struct School {
  School();
  std::unique_ptr<lb::Engine> engine;
  std::shared_ptr<const content::SchoolLayout> layout;
  PlayerController* player = nullptr;
  InteractManager* interact = nullptr;
  TestInventory* inventory = nullptr;

  // Runs a console line; fails the test when it fails.
  void Console(const std::string& line);
  // Puts the player's feet at `feet` and turns his view to `look` (world, metres), then steps.
  void StandAndLook(const lb::Vector3& feet, const lb::Vector3& look);
  // A stalker stand-in at `offset` from the player's position, published through VelmoraLink.
  StandInStalker* AddStalker(const lb::Vector3& offset);
  DynamicObject* Dynamic(const std::string& name) const;
  void Step(float seconds);
};

}  // namespace world_fixture
