/*
 * Builds the level the held-item tests play in and supplies a map-backed inventory in place of the
 * real one. MakeLevel assembles floor, manager and player rig, hands the fake inventory to the
 * manager, collects pointers to the held items and steps past the tutorial. From then on the tests
 * change the inventory through its methods and move time on with Step or TapLightKey. The pointers
 * in Level belong to its engine and are valid only while that engine lives.
 */
#include "HeldItemsFixture.h"

#include <cmath>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "game/Drevn_GameManager.h"
#include "game/GameManagerRig.h"
#include "inventory/CandleItem.h"
#include "inventory/FlashlightScript.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/LanternItem.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerRig.h"
#include "scripts/ScriptManager.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace held_fixture {

// IDs follow the order of the table, from Flashlight 11 to Bullets 17, so moving a row changes
// them. A negative switcher ID marks something that cannot be held in the hand, and those records
// are the stackable ones.
FakeInventory::FakeInventory() {
  const std::pair<const char*, int> records[] = {{"Flashlight", kHeldFlashlight},
                                                 {"Lantern", kHeldLantern},
                                                 {"Candle", kHeldCandle},
                                                 {"Battery", -1},
                                                 {"Oil", -1},
                                                 {"Revolver", kHeldWeapon},
                                                 {"Bullets", -1}};
  int id = 11;
  for (const auto& [title, switcherId] : records) {
    Item item;
    item.ID = id++;
    item.Title = title;
    item.useSwitcherID = switcherId;
    item.isStackable = switcherId < 0;
    items.push_back(item);
  }
}

// An unknown title gives -1, which matches no record, so Give with a misspelt title adds nothing
// and reports no error.
int FakeInventory::IdOf(const std::string& title) const {
  const Item* item = GetItemByTitle(title);
  return item ? item->ID : -1;
}

// The pointer leads into the items vector, so adding records later can invalidate it.
const Item* FakeInventory::GetItem(int itemID) const {
  for (const Item& item : items)
    if (item.ID == itemID) return &item;
  return nullptr;
}

const Item* FakeInventory::GetItemByTitle(const std::string& title) const {
  for (const Item& item : items)
    if (item.Title == title) return &item;
  return nullptr;
}

bool FakeInventory::CheckSWIDInventory(int switcherID) const {
  for (const auto& [id, amount] : carried)
    if (const Item* item = GetItem(id); item && item->useSwitcherID == switcherID) return true;
  return false;
}

// Something not carried gives -1, not 0; tests that check for absence rely on this.
int FakeInventory::GetItemAmount(int itemID) const {
  auto it = carried.find(itemID);
  return it == carried.end() ? -1 : it->second;
}

// A slot is the item's rank in ID order, not the order of pickup. With 12 and 14 carried, 14 is in
// slot 1; adding 11 moves it to slot 2.
int FakeInventory::GetSlotId(int itemID) const {
  int slot = 0;
  for (const auto& [id, amount] : carried) {
    if (id == itemID) return slot;
    ++slot;
  }
  return -1;
}

// Space matters only for a new kind of item: a carried one grows even when the slots are full.
// Unknown IDs and new kinds without room are dropped silently.
void FakeInventory::AddItem(int itemID, int amount) {
  if (!GetItem(itemID)) return;
  if (carried.count(itemID)) {
    carried[itemID] += amount;
  } else if (CheckInventorySpace()) {
    carried[itemID] = amount;
  }
}

void FakeInventory::RemoveItemAmount(int id, int amount) {
  auto it = carried.find(id);
  if (it == carried.end()) return;
  it->second -= amount;
  // Removing more than is carried erases the entry, so no negative amount stays behind and the
  // slot becomes free.
  if (it->second <= 0) carried.erase(it);
}

void FakeInventory::SetItemAmount(int itemID, int amount) {
  if (carried.count(itemID)) carried[itemID] = amount;
}

// Converts at 60 frames a second, rounding to the nearest frame: 0.05 s gives 3, while anything
// under half a frame gives 0 and steps nothing.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

void Step(Level& level, float seconds) { testing_support::StepFrames(*level.engine, Frames(seconds)); }

Level MakeLevel() {
  Level level;
  level.engine = testing_support::MakeGameEngine();
  lb::Engine& engine = *level.engine;
  engine.BeginSceneBuild();
  lb::GameObject* ground = engine.CreateGameObject("Ground");
  ground->SetTag(scene_tag::Floor);
  // The box is one unit high and centred half a unit down, so its top lies at y = 0, where the
  // player is placed.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<lb::BoxCollider>()->SetSize({100, 1, 100});
  lb::GameObject* managerObject = CreateGameManagerObject(engine);
  level.inventory = managerObject->AddComponent<FakeInventory>();
  lb::GameObject* player = CreatePlayerRig(engine, {0, 0, 0}, 0.0f);
  engine.EndSceneBuild();
  // After the creation steps, in which a real inventory on the manager would attach itself; the
  // held items look their items up at start-up, on the first frame.
  managerObject->GetComponent<Drevn_GameManager>()->inventoryScript = level.inventory;
  level.switcher = player->GetComponentInChildren<ItemSwitcher>();
  level.flashlight = player->GetComponentInChildren<FlashlightScript>();
  level.lantern = player->GetComponentInChildren<LanternItem>();
  level.candle = player->GetComponentInChildren<CandleItem>();
  testing_support::StepFrames(engine, 5);
  engine.Get<lb::Input>().TapKey(lb::KeyCode::Space);  // past the tutorial
  testing_support::StepFrames(engine, 3);
  return level;
}

// Asks the live bindings for the key instead of naming one, so the tests still work when the
// default key changes.
void TapLightKey(Level& level) {
  const auto* scripts = level.switcher->gameObject().GetComponentInParent<ScriptManager>();
  level.engine->Get<lb::Input>().TapKey(scripts->m_InputController->GetInput(binding::Flashlight));
  testing_support::StepFrames(*level.engine, 2);
}

}  // namespace held_fixture
