// The inventory store, its selection, drag and actions on a small database made in the test, with a
// stand-in switcher; and the bundled database and hostile database files.
#include <gtest/gtest.h>

#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryScriptable.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemIcons.h"
#include "inventory/PickupTemplates.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"
#include "support/TestEngine.h"

namespace {

class FakeSwitcher : public ItemSwitcherInterface {
  LB_COMPONENT(FakeSwitcher)

 public:
  static void Reflect(lb::ComponentTypeBuilder<FakeSwitcher>&) {}
  std::vector<int> selected;
  int disabled = 0;
  void selectItem(int id) override {
    selected.push_back(id);
    currentItem = id;
  }
  void DeselectItems() override { currentItem = -1; }
  void DisableItems() override {
    ++disabled;
    currentItem = -1;
  }
  // Zero counts as an item out, since the lamp's switcher index is 0.
  bool CheckActiveItem() const override { return currentItem >= 0; }
  void Ladder(bool) override {}
  int ItemCount() const override { return 0; }
  lb::GameObject* ItemAt(int) const override { return nullptr; }
  int GetIDByObject(const lb::GameObject*) const override { return -1; }
};

// These ids are positions: each must match the order of the add calls in SmallDatabase, because
// the combine settings and the tests refer to entries by number. An entry inserted in the middle
// shifts all the later ones.
enum : int { kKey = 0, kLight = 1, kBattery = 2, kBullets = 3, kHalfA = 4, kHalfB = 5, kWhole = 6, kNote = 7 };

std::shared_ptr<InventoryScriptable> SmallDatabase() {
  auto db = std::make_shared<InventoryScriptable>();
  // Fills in the shared defaults first and lets tune change them, then stores the finished entry;
  // changes made to m after db->Add would have to reach the stored entry some other way.
  const auto add = [&](const char* title, typeEnum type, auto&& tune) {
    ItemMapper m;
    m.Title = title;
    m.itemType = type;
    m.dropObject = "TestDrop";
    tune(m);
    db->Add(m);
  };
  add("Key", typeEnum::Normal, [](ItemMapper&) {});
  add("Lamp", typeEnum::Light, [](ItemMapper& m) {
    m.itemToggles.isUsable = m.itemToggles.isDroppable = m.itemToggles.UseItemSwitcher = true;
    // The switcher index (0) differs from the lamp's item id (1), so a test that expects 0 shows
    // that the inventory passed on the index and not the id.
    m.itemSettings.useSwitcherID = 0;
  });
  add("Cell", typeEnum::ItemPart, [](ItemMapper& m) {
    m.itemToggles.isStackable = m.itemToggles.isCombinable = m.itemToggles.isDroppable = true;
    m.packDropObject = "TestPack";
    // Not a cap on AddItem: the tests stack 2 + 3 = 5 cells and expect all five to be kept.
    m.itemSettings.maxItemCount = 4;
    // Partner first, then result: a cell works with the lamp, and the -1 result means that no new
    // item comes out of it.
    m.combineSettings = {{kLight, -1, -1}};
  });
  add("Rounds", typeEnum::Bullets, [](ItemMapper& m) { m.itemToggles.isStackable = true; });
  for (const char* half : {"Half A", "Half B"}) {
    add(half, typeEnum::Normal, [&](ItemMapper& m) {
      m.itemToggles.isCombinable = m.itemToggles.CombineGetItem = true;
      // Each half names the other, so the merge can start from either: Half A (4) lists 5, Half B
      // (5) lists 4, and both give 6. Wrapping half in std::string compares the text; two char
      // pointers would compare addresses.
      m.combineSettings = {{std::string(half) == "Half A" ? kHalfB : kHalfA, kWhole, -1}};
    });
  }
  add("Whole", typeEnum::Normal, [](ItemMapper&) {});
  add("Note", typeEnum::Normal, [](ItemMapper& m) { m.itemToggles.isDroppable = true; });
  return db;
}

class InventoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeEngine();
    pickup_templates::Register("TestDrop", [](lb::Engine& e, const Item& item) {
      lb::GameObject* go = e.CreateGameObject("drop");
      go->AddComponent<InventoryItem>()->InventoryID = item.ID;
      return go;
    });
    pickup_templates::Register("TestPack", [](lb::Engine& e, const Item&) {
      lb::GameObject* go = e.CreateGameObject("pack");
      go->AddComponent<InventoryItem>()->ItemType = InventoryItem::Type::NoInventoryItem;
      return go;
    });
    engine->BeginSceneBuild();  // the components wake once set up, as in an authored scene
    lb::GameObject* holder = engine->CreateGameObject(scene_object::GameManager);
    switcher = holder->AddComponent<FakeSwitcher>();
    inventory = holder->AddComponent<Inventory>();
    inventory->inventoryDatabase = SmallDatabase();
    inventory->slotAmout = 4;
    inventory->maxSlots = 6;
    inventory->switcher = switcher;
    engine->EndSceneBuild();
    testing_support::StepFrames(*engine, 1);
    // The store's rules hold with the panel open (the action buttons are refreshed only then).
    panel = engine->CreateGameObject("Panel");
    inventory->TabButtonPanel = panel;
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) inventory->AddItem(kNote, 1);
  }
  InventoryItemData& Stack(int slot) { return *inventory->StackInSlot(slot); }

  // Owns the scene; the raw pointers below refer to objects created in it and must not be used
  // once it is gone.
  std::unique_ptr<lb::Engine> engine;
  Inventory* inventory = nullptr;
  FakeSwitcher* switcher = nullptr;
  lb::GameObject* panel = nullptr;
};

TEST_F(InventoryStoreTest, StacksAndSpace) {
  Fill(3);
  inventory->AddItem(kBattery, 2);
  EXPECT_FALSE(inventory->CheckInventorySpace());
  inventory->AddItem(kKey, 1);  // full and not carried: refused
  EXPECT_FALSE(inventory->CheckItemIDInventory(kKey));
  inventory->AddItem(kBattery, 3);  // carried stackable: always stacks, even when full
  EXPECT_EQ(inventory->GetItemAmount(kBattery), 5);
  EXPECT_EQ(inventory->GetSlotId(kBattery), 3);
  // An item that is not carried reports -1 rather than 0.
  EXPECT_EQ(inventory->GetItemAmount(kKey), -1);
}

TEST_F(InventoryStoreTest, RemovalsActOnTheLowestSlot) {
  inventory->AddItem(kNote, 1);
  inventory->AddItem(kKey, 1);
  inventory->AddItem(kNote, 1);
  EXPECT_EQ(inventory->GetSlotId(kNote), 0);
  inventory->RemoveItem(kNote);
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(inventory->GetSlotId(kNote), 2);
  EXPECT_TRUE(inventory->CheckInventorySpace());
  inventory->AddItem(kKey, 1);  // non-stackable twice: two slots, the freed lowest first
  // The first key still sits in slot 1; the second took slot 0, which the removed note had left,
  // and the lookup reports the lower of the two.
  EXPECT_EQ(inventory->GetSlotId(kKey), 0);
}

// Going from two units to one keeps the slot selected; going from one to none removes the stack
// and resets selectedID to -1.
TEST_F(InventoryStoreTest, LastUnitOfSelectedStackClearsSelection) {
  inventory->AddItem(kBattery, 2);
  inventory->SlotClicked(0);
  ASSERT_EQ(inventory->selectedID, 0);
  inventory->RemoveItem(kBattery);
  EXPECT_EQ(inventory->selectedID, 0);
  inventory->RemoveItem(kBattery);
  EXPECT_EQ(inventory->selectedID, -1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kBattery));
  inventory->RemoveItemAmount(kBattery, 3);  // not carried: nothing
  EXPECT_EQ(inventory->GetItemAmount(kBattery), -1);
}

// Selection belongs to the stack and not to the slot. The three cells selected in slot 0 swap with
// the seven rounds in slot 1, so selectedID becomes 1, and it becomes 3 after the move to the
// empty slot.
TEST_F(InventoryStoreTest, DragSwapKeepsAmountsAndSelection) {
  inventory->AddItem(kBattery, 3);
  inventory->AddItem(kBullets, 7);
  inventory->SlotClicked(0);
  inventory->MoveStack(Stack(0), 1);
  EXPECT_EQ(Stack(1).item->ID, kBattery);
  EXPECT_EQ(Stack(1).m_amount, 3);
  EXPECT_EQ(Stack(0).item->ID, kBullets);
  EXPECT_EQ(Stack(0).m_amount, 7);
  EXPECT_EQ(inventory->selectedID, 1);
  EXPECT_TRUE(Stack(1).selected);
  EXPECT_FALSE(Stack(0).selected);
  inventory->MoveStack(Stack(1), 3);  // onto an empty slot
  EXPECT_EQ(inventory->StackInSlot(1), nullptr);
  EXPECT_EQ(Stack(3).slotID, 3);
  EXPECT_EQ(inventory->selectedID, 3);
}

// Bullets and weapons show their number even at one. Other types leave a single unit blank, but
// still show 3 and also 0, so the blank is for exactly one and not for "one or fewer".
TEST(InventoryAmountLabel, NumberRules) {
  struct Case {
    typeEnum type;
    int amount;
    const char* shown;
  } cases[] = {{typeEnum::Bullets, 1, "1"}, {typeEnum::Weapon, 1, "1"}, {typeEnum::Normal, 1, ""},
               {typeEnum::ItemPart, 1, ""}, {typeEnum::Normal, 3, "3"}, {typeEnum::Normal, 0, "0"}};
  for (const Case& c : cases) {
    Item item;
    item.itemType = c.type;
    EXPECT_EQ(InventoryItemData::AmountLabel(item, c.amount), c.shown) << static_cast<int>(c.type) << " x" << c.amount;
  }
}

TEST_F(InventoryStoreTest, DroppedStackBecomesOnePackCarryingItAll) {
  inventory->AddItem(kBattery, 5);
  lb::GameObject* pack = inventory->DropItemGroundAndGet(kBattery);
  ASSERT_NE(pack, nullptr);
  // The name is built from dropObject even for a pack, although the cell's packDropObject is
  // "TestPack".
  EXPECT_EQ(pack->name(), "PackDrop_TestDrop");
  const auto* pickup = pack->GetComponent<InventoryItem>();
  EXPECT_EQ(pickup->ItemType, InventoryItem::Type::InventoryItem);
  EXPECT_EQ(pickup->InventoryID, kBattery);
  EXPECT_EQ(pickup->Amount, 5);
  EXPECT_EQ(pickup->disableType, InventoryItem::DisableType::Destroy);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kBattery));
  inventory->AddItem(pickup->InventoryID, pickup->Amount);  // what taking it does
  EXPECT_EQ(inventory->GetItemAmount(kBattery), 5);

  inventory->AddItem(kNote, 1);
  lb::GameObject* single = inventory->DropItemGroundAndGet(kNote);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->name(), "Drop_TestDrop");
  EXPECT_EQ(single->GetComponent<InventoryItem>()->Amount, 1);
}

TEST_F(InventoryStoreTest, DroppingAHeldSwitcherItemPutsItAway) {
  inventory->AddItem(kLight, 1);
  // Both values are the lamp's switcher index, which makes it the item in hand and the current
  // light at the time of the drop.
  switcher->currentItem = 0;
  switcher->currentLightObject = 0;
  ASSERT_NE(inventory->DropItemGroundAndGet(kLight), nullptr);
  EXPECT_EQ(switcher->disabled, 1);
  // The fake's DisableItems leaves currentLightObject alone, so this -1 has to come from the
  // inventory's own drop code.
  EXPECT_EQ(switcher->currentLightObject, -1);
}

// Slots hold Half A, note, note, Half B. CombineItem only marks the slots that can pair with the
// selected one; the click on a marked slot does the merge. Both halves have to leave before the
// result is placed, or the full inventory would have no room for it, and it then lands in slot 0,
// the lowest one free.
TEST_F(InventoryStoreTest, CombineInFullInventoryLandsResultInFreedSlot) {
  inventory->AddItem(kHalfA, 1);
  Fill(2);
  inventory->AddItem(kHalfB, 1);
  ASSERT_FALSE(inventory->CheckInventorySpace());
  inventory->SlotClicked(0);
  EXPECT_TRUE(inventory->combineInteractable);
  inventory->CombineItem();
  EXPECT_TRUE(inventory->slots[3]->isCombinable);
  EXPECT_FALSE(inventory->slots[1]->isCombinable);
  inventory->SlotClicked(3);
  engine->Step(1.0f / 60.0f);
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kHalfA));
  EXPECT_FALSE(inventory->CheckItemIDInventory(kHalfB));
  EXPECT_EQ(inventory->GetSlotId(kWhole), 0);
}

TEST_F(InventoryStoreTest, ButtonStates) {
  inventory->AddItem(kHalfA, 1);
  inventory->AddItem(kLight, 1);
  inventory->AddItem(kBattery, 1);
  inventory->SlotClicked(0);  // no partner carried
  EXPECT_FALSE(inventory->combineInteractable);
  inventory->SlotClicked(2);  // a supply: only while its light is out
  EXPECT_FALSE(inventory->combineInteractable);
  // Matches the lamp's useSwitcherID, so the cell selected in slot 2 now has its light out. The
  // flag changes without another click, after one frame.
  switcher->currentItem = 0;
  engine->Step(1.0f / 60.0f);
  EXPECT_TRUE(inventory->combineInteractable);
  inventory->SlotClicked(1);  // the light already out: Use is off, Drop on
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(inventory->useInteractable);
  EXPECT_TRUE(inventory->dropInteractable);
  switcher->currentItem = -1;
  engine->Step(1.0f / 60.0f);
  EXPECT_TRUE(inventory->useInteractable);
  inventory->UseItem();
  // UseItem hands the switcher index 0 to selectItem, not the item id 1, and also records it as
  // the current light.
  EXPECT_EQ(switcher->selected, std::vector<int>{0});
  EXPECT_EQ(switcher->currentLightObject, 0);
}

TEST_F(InventoryStoreTest, BackpacksStopAtTheMaximum) {
  inventory->ExpandSlots(2);
  EXPECT_EQ(inventory->SlotCount(), 6);
  // Six slots plus one would pass maxSlots, so the request is refused whole and the backpack count
  // stays at 1.
  inventory->ExpandSlots(1);  // beyond the maximum: nothing changes (the game manager warns)
  EXPECT_EQ(inventory->SlotCount(), 6);
  EXPECT_EQ(inventory->backpacks, 1);
  const lb::Json dump = inventory->DumpState();
  EXPECT_EQ(dump["slotCount"], 6);
  // Empty slots are dumped as null and not left out, so a position in the array is the slot
  // number.
  EXPECT_TRUE(dump["slots"][0].is_null());
}

TEST_F(InventoryStoreTest, ConsoleGiveAndTake) {
  GameManagerInterface* none = GameManagerInterface::instance;
  ASSERT_EQ(none, nullptr);  // the commands need a game manager; without one they refuse
  lb::Console& console = engine->Get<lb::Console>();
  lb::LogCapture log;
  EXPECT_FALSE(console.Execute("give Cell 3"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "no inventory in this scene"));
  EXPECT_FALSE(inventory->CheckItemIDInventory(kBattery));
}

TEST(ItemDatabase, BundledHasKeysFirstAndConsistentRules) {
  const InventoryScriptable& db = InventoryScriptable::Bundled();
  ASSERT_GE(db.ItemDatabase.size(), 20u);
  const char* keys[] = {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "D1", "D2", "Exit"};
  // rfind with start position 0 can match only at the beginning, so this tests that the title
  // starts with the key's name. The order matters because ids are positions: B1, for one, must
  // stay at 3.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(db.ItemDatabase[static_cast<std::size_t>(i)].Title.rfind(keys[i], 0), 0u);
  for (const ItemMapper& m : db.ItemDatabase) {
    EXPECT_FALSE(item_icons::Draw(m.itemSprite).empty()) << m.Title << " has no icon " << m.itemSprite;
    EXPECT_FALSE(m.dropObject.empty()) << m.Title;
  }
  bool merge = false;
  // At least one bundled recipe must produce an item; a result of -1 marks a combination that
  // produces none.
  for (const ItemMapper& m : db.ItemDatabase)
    for (const CombineSettings& c : m.combineSettings) merge |= c.resultCombineID >= 0;
  EXPECT_TRUE(merge);
}

TEST(ItemDatabase, HostileFilesGiveConsistentPartialDatabases) {
  struct Case {
    const char* text;
    std::size_t kept;
  } cases[] = {
      {R"({"items": [{"Title": "A"}, {"Title": "B", "itemType": "Sword"}]})", 1},
      {R"({"items": [{"Title": "A"}, {"Title": "B", "combineSettings": [{"combineWithID": 9}]}]})", 1},
      {R"({"items": [{"Title": "A", "itemSettings": {"healAmount": "lots"}}]})", 0},
      {R"({"items": 3})", 0},
      {R"([1, 2])", 0},
      {R"({"items": [{"Title": ""}]})", 0},
      {R"({"items": [{"Title": "A", "combineSettings": [{"combineWithID": 0, "resultCombineID": 0}]}]})", 1},
  };
  for (const Case& c : cases) {
    lb::Json json;
    std::string error;
    ASSERT_TRUE(lb::JsonFile::Parse(c.text, json, error)) << c.text;
    InventoryScriptable db;
    db.Load(json, error);
    EXPECT_EQ(db.ItemDatabase.size(), c.kept) << c.text;
    for (std::size_t i = 0; i < db.ItemDatabase.size(); ++i) EXPECT_EQ(db.ItemDatabase[i].ID, static_cast<int>(i));
  }
  InventoryScriptable missing;
  lb::LogCapture log;
  EXPECT_FALSE(missing.LoadFile(testing_support::ScratchFolder() + "none.json"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
  EXPECT_TRUE(missing.ItemDatabase.empty());
}

TEST(ItemDatabase, MaintenanceOperations) {
  InventoryScriptable db;
  for (const char* t : {"a", "b", "c"}) {
    ItemMapper m;
    m.Title = t;
    db.Add(m);
  }
  // RemoveAt leaves the ids as they were, so b sits at position 0 with id 1 until Reseed renumbers
  // it. Remove renumbers by itself: taking out b leaves c at position 0 with id 0. One entry then
  // remains, so index 5 is out of range and is refused.
  db.RemoveAt(0);
  EXPECT_EQ(db.ItemDatabase[0].ID, 1);  // stale until reseeded
  db.Reseed();
  EXPECT_EQ(db.ItemDatabase[0].ID, 0);
  EXPECT_TRUE(db.Remove(0));
  EXPECT_EQ(db.ItemDatabase[0].Title, "c");
  EXPECT_EQ(db.ItemDatabase[0].ID, 0);
  EXPECT_FALSE(db.RemoveAtReseed(5));
}

}  // namespace
