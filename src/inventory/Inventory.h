#pragma once
// The player's item store and its on-screen grid, on GAMEMANAGER. Builds one Item per database
// record at creation, answers the rest of the game's questions (space, carried items, amounts),
// adds and removes stacks, and works the inventory screen: selection, drag between slots, the Use,
// Drop and Combine buttons, combine mode, backpacks. It attaches itself to the game manager's
// inventoryScript (and so to the script registry's bl_Inventory).
//
// Queries and removals act on the lowest slot first when an item is carried in several stacks.
// The screen is optional: without slot templates the slots are bare objects and every rule still
// holds (the tests work the store that way).
#include <memory>
#include <vector>

#include "interfaces/InventoryInterface.h"
#include "interfaces/Item.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/InventoryScriptable.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Routine.h"
#include "platform/storage/Json.h"

namespace lb {
class Button;
class Text;
}  // namespace lb
class GameManagerInterface;
class ItemSwitcherInterface;
class InventorySlot;
class InventoryItemData;

class Inventory : public InventoryInterface {
  LB_COMPONENT(Inventory)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Inventory>& b);

  // --- settings ---
  std::shared_ptr<const InventoryScriptable> inventoryDatabase;  // null: "Inventory Database does not set!"
  int slotAmout = 8;                                             // slots at start (more after backpacks)
  int maxSlots = 16;
  int itemDropStrenght = 10;  // push of a dropped pickup along the camera's forward
  // Grid layout of slots made from a template with a RectTransform (canvas units).
  int gridColumns = 4;
  float slotSize = 84.0f, slotGap = 10.0f;
  lb::Color slotNormal{0.55f, 0.52f, 0.47f, 0.9f};
  lb::Color slotSelected{0.85f, 0.25f, 0.18f, 1.0f};
  lb::Color slotDisabled{0.2f, 0.18f, 0.17f, 0.6f};
  // --- screen (all optional) ---
  lb::Ref<lb::GameObject> TabButtonPanel;  // the inventory panel shown and hidden by the Inventory key
  lb::Ref<lb::GameObject> SlotsPanel;      // the grid the slots are made under
  lb::Ref<lb::GameObject> inventorySlot;   // slot template (an InventorySlot on it); null: bare slots
  lb::Ref<lb::GameObject> inventoryItem;   // stack template (an InventoryItemData on it); null: bare
  lb::Ref<lb::Button> UseButton, DropButton, CombineButton;
  lb::Ref<lb::Text> ItemLabel, ItemDescription;
  lb::Ref<ItemSwitcherInterface> switcher;  // the item switcher; fetched when null

  // --- state ---
  std::vector<Item> ItemsData;          // one per database record, in order (never resized after Awake)
  std::vector<const Item*> ItemsCache;  // one entry per stack carried
  std::vector<lb::Ref<InventorySlot>> slots;
  int selectedID = -1;          // slot of the selected stack, -1 for none
  int selectedSwitcherID = -1;  // mirror of the switcher's currentItem
  int backpacks = 0;            // slot expansions taken
  bool useInteractable = false, dropInteractable = false, combineInteractable = false;

  // --- InventoryInterface ---
  const Item* GetItem(int itemID) const override;
  const Item* GetItemByTitle(const std::string& title) const override;
  bool CheckInventorySpace() const override;
  bool CheckItemIDInventory(int ItemID) const override;
  bool CheckSWIDInventory(int switcherID) const override;
  int GetItemAmount(int itemID) const override;
  int GetSlotId(int itemID) const override;
  void AddItem(int itemID, int amount) override;
  void RemoveItem(int id) override;
  void RemoveItemAll(int id) override;
  void RemoveItemAmount(int id, int amount) override;
  void SetItemAmount(int itemID, int amount) override;
  void ExpandSlots(int slotsAmount) override;
  lb::GameObject* DropItemGroundAndGet(int itemId) override;

  // --- more of the store ---
  bool CheckItemInventory(const Item& item) const { return CheckItemIDInventory(item.ID); }
  int GetSlotByItem(const Item& item) const;
  // A stack restored into slot `slotID` (the save game), with the same space check as AddItem.
  void AddItemSlot(int slotID, int itemID, int amount);
  InventoryItemData* StackInSlot(int slotID) const;
  int SlotCount() const { return static_cast<int>(slots.size()); }

  // --- selection and the screen ---
  void SlotClicked(int slotID);
  void BackgroundClicked();
  void DeselectSelected();
  void Deselect(int id);
  // The stack dropped on slot `slotID` (drag and drop): moves there or swaps with the resident.
  void MoveStack(InventoryItemData& stack, int slotID);
  bool IsShown() const;
  void Show(bool show);

  // --- actions (the panel's buttons) ---
  void UseItem();
  void DropItemGround(int itemId) { DropItemGroundAndGet(itemId); }
  void CombineItem();
  bool IsCombineSlot(int slotID) const;
  void CombineWith(const Item& SecondItem, int slotID);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  lb::Json DumpState() const;

 private:
  InventoryItemData* FirstStack(int itemID) const;
  InventoryItemData* SelectedStack() const;
  ItemSwitcherInterface* Switcher();
  GameManagerInterface* Manager() const;
  void CreateSlot(int id);
  InventoryItemData* CreateStack(int slotID, const Item& item, int amount);
  void DestroyStack(InventoryItemData& stack);
  void RemoveFromCache(const Item* item);
  void RefreshButtonStates();
  void ButtonsOff();
  void SetButtons(bool use, bool drop, bool combine);
  static void BlackLabel(lb::Button* button);
  void PlayAtCamera(const std::string& clip, float volume);
  lb::Vector3 DropPosition(lb::Quaternion& rotation) const;
  void Reload(const Item& first);
  void Merge(const Item& first, const Item& second, int resultID, int switcherID);
  lb::Routine AddWhenGone(int awaitedID, int resultID);
  void ToggleByKey();

  GameManagerInterface* manager_ = nullptr;
};
