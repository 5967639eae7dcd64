/*
 * Keeps the player's carried items as stacks in a row of slots, and drives the panel that selects,
 * uses, drops and combines them. Item definitions are built once from the database, and slots,
 * stacks and a cache of carried items then point into that list, so it must not change while
 * stacks exist. Adding and removing go through one pair of create and destroy helpers, which keep
 * slot, cache and selection in step. A click on a slot sets the selection, the three buttons act
 * on the selected stack, and the per-frame update recomputes which of them are enabled. Combining
 * is a two-click mode: it flags the slots, and the next click on a matching slot either reloads a
 * held item or merges the two items.
 */
#include "inventory/Inventory.h"

#include <algorithm>

#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryMessages.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "inventory/InventoryConsoleCommands.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemIcons.h"
#include "inventory/PickupTemplates.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "scripts/ScriptManager.h"

// The registered strings repeat the member spelling exactly, slotAmout and itemDropStrenght
// included, so renaming a member or its string has to take anything that looks the field up by
// name into account.
void Inventory::Reflect(lb::ComponentTypeBuilder<Inventory>& b) {
  b.Field("slotAmout", &Inventory::slotAmout);
  b.Field("maxSlots", &Inventory::maxSlots);
  b.Field("itemDropStrenght", &Inventory::itemDropStrenght);
  b.Field("slotNormal", &Inventory::slotNormal);
  b.Field("slotSelected", &Inventory::slotSelected);
  b.Field("slotDisabled", &Inventory::slotDisabled);
  b.Field("TabButtonPanel", &Inventory::TabButtonPanel);
  b.Field("SlotsPanel", &Inventory::SlotsPanel);
  b.Field("inventorySlot", &Inventory::inventorySlot);
  b.Field("inventoryItem", &Inventory::inventoryItem);
  b.Field("UseButton", &Inventory::UseButton);
  b.Field("DropButton", &Inventory::DropButton);
  b.Field("CombineButton", &Inventory::CombineButton);
  b.Field("ItemLabel", &Inventory::ItemLabel);
  b.Field("ItemDescription", &Inventory::ItemDescription);
  b.Field("selectedID", &Inventory::selectedID);
}

// ---------------------------------------------------------------- life

void Inventory::Awake() {
  // A manager on the same object wins over the global instance. Either may still be absent here,
  // which is why Start tries again and Manager() falls back to the instance on every call.
  manager_ = gameObject().GetComponent<GameManagerInterface>();
  if (!manager_) manager_ = GameManagerInterface::instance;
  if (manager_) {
    manager_->inventoryScript = this;
    if (manager_->scriptManager) manager_->scriptManager->bl_Inventory = this;
  }
  if (!inventoryDatabase) {
    lb::Log::Error("Inventory Database does not set!");
  } else {
    // The database position is passed to MakeItem, and GetItem later uses an item ID as an index
    // into this vector, so the order of the database entries matters. Stacks and ItemsCache keep
    // raw pointers to these elements; growing the vector after the first stack exists could leave
    // them dangling.
    ItemsData.reserve(inventoryDatabase->ItemDatabase.size());
    for (std::size_t i = 0; i < inventoryDatabase->ItemDatabase.size(); ++i)
      ItemsData.push_back(MakeItem(static_cast<int>(i), inventoryDatabase->ItemDatabase[i]));
  }
  item_icons::RegisterAll();
  inventory_commands::Register(engine());
  // The reporter captures this, so OnDestroy has to remove it before the object goes away.
  engine().SetStateReporter(
      "inventory", [this] { return DumpState(); }, this);
}

void Inventory::Start() {
  if (!manager_) manager_ = GameManagerInterface::instance;
  // Clamping comes before the loop so the slots built match the stored count: with maxSlots 20, a
  // configured 25 becomes 20 and -3 becomes 0. maxSlots itself must not be negative, because
  // std::clamp needs its lower bound to be no greater than its upper one.
  slotAmout = std::clamp(slotAmout, 0, maxSlots);
  for (int i = 0; i < slotAmout; ++i) CreateSlot(i);
  if (ItemLabel) ItemLabel->text.clear();
  if (ItemDescription) ItemDescription->text.clear();
  selectedID = -1;
  ButtonsOff();
}

void Inventory::OnDestroy() {
  engine().RemoveStateReporter("inventory");
  // The manager's pointer is cleared only if it still refers to this object, so an inventory that
  // has registered itself in the meantime keeps its place.
  if (manager_ && manager_->inventoryScript.get() == this) manager_->inventoryScript = nullptr;
}

void Inventory::Update() {
  // Read before RefreshButtonStates runs, which compares this ID with the selected item to disable
  // Use for something already in hand.
  if (ItemSwitcherInterface* sw = Switcher()) selectedSwitcherID = sw->currentItem;
  ToggleByKey();
  if (!IsShown()) {
    // While the panel is hidden, combine mode is cancelled each frame, so it cannot carry over to
    // the next opening.
    ButtonsOff();
    for (auto& slot : slots) {
      if (!slot) continue;
      slot->isCombining = false;
      slot->isCombinable = false;
    }
    return;
  }
  RefreshButtonStates();
}

void Inventory::ToggleByKey() {
  GameManagerInterface* gm = Manager();
  if (!gm || !TabButtonPanel) return;
  const lb::Input& input = engine().Get<lb::Input>();
  // A key set to None turns the toggle off altogether.
  if (gm->InventoryKey == lb::KeyCode::None || !input.GetKeyDown(gm->InventoryKey)) return;
  // Pause, an overlapping screen or a non-interactive UI block opening but not closing, so an open
  // panel can still be dismissed with the key.
  if (!IsShown() && (gm->isPaused || gm->isOverlapping || !gm->uiInteractive)) return;
  Show(!IsShown());
}

// Tests activeInHierarchy, so a panel that is itself switched on but sits under an inactive parent
// counts as hidden.
bool Inventory::IsShown() const { return TabButtonPanel && TabButtonPanel->activeInHierarchy(); }

void Inventory::Show(bool show) {
  if (!TabButtonPanel) return;
  TabButtonPanel->SetActive(show);
  // Closing drops the selection along with the combine flags, the labels and the button states.
  if (!show) DeselectSelected();
  // The player stands still and the interaction waits while the panel is open.
  if (GameManagerInterface* gm = Manager()) {
    gm->LockStates(show, true, true, show, 0);
    gm->ShowCursor(show);
    if (gm->Crosshair) gm->Crosshair->gameObject().SetActive(!show);
  }
}

GameManagerInterface* Inventory::Manager() const { return manager_ ? manager_ : GameManagerInterface::instance; }

ItemSwitcherInterface* Inventory::Switcher() {
  // Looked up on first need and cached, since the script manager may not have its switcher yet
  // when this object wakes. Callers must handle null.
  if (!switcher) {
    GameManagerInterface* gm = Manager();
    if (gm && gm->scriptManager) switcher = gm->scriptManager->bl_ItemSwitcher;
  }
  return switcher.get();
}

// ---------------------------------------------------------------- slots and stacks

void Inventory::CreateSlot(int id) {
  // Appends one slot, so id must equal the current length of slots: the rest of the class uses a
  // slot ID directly as an index into that vector. Both callers therefore count upwards from the
  // existing number of slots.
  lb::Transform* parent = SlotsPanel ? &SlotsPanel->transform() : &transform();
  lb::GameObject* object =
      inventorySlot ? engine().Instantiate(*inventorySlot, parent) : engine().CreateGameObject("Slot", parent);
  object->SetName("Slot" + std::to_string(id));
  object->SetActive(true);
  auto* slot = object->GetComponent<InventorySlot>();
  if (!slot) slot = object->AddComponent<InventorySlot>();
  slot->id = id;
  slot->inventory = this;
  if (auto* rect = object->GetComponent<lb::RectTransform>()) {
    // Slots fill row by row. With gridColumns 4, id 5 lands in column 1, row 1, one step right and
    // one step down (y is negative going down). A gridColumns of zero or less puts all slots in a
    // single row.
    const int column = gridColumns > 0 ? id % gridColumns : id, row = gridColumns > 0 ? id / gridColumns : 0;
    const float step = slotSize + slotGap;
    rect->Place({0.0f, 1.0f}, {static_cast<float>(column) * step, -static_cast<float>(row) * step},
                {slotSize, slotSize});
  }
  if (auto* button = object->GetComponent<lb::Button>()) {
    // The button lives on the slot's own object, so the slot outlives every call.
    button->onClick.AddListener([slot] { slot->Click(); });
  }
  slots.push_back(slot);
}

InventoryItemData* Inventory::CreateStack(int slotID, const Item& item, int amount) {
  // The caller must pass a valid, empty slot; neither is tested here, and an existing itemData
  // would simply be overwritten. The item must be an element of ItemsData, because its address is
  // stored in the stack and in the cache.
  InventorySlot& slot = *slots[static_cast<std::size_t>(slotID)];
  lb::GameObject* object = inventoryItem ? engine().Instantiate(*inventoryItem, &slot.transform())
                                         : engine().CreateGameObject(item.Title, &slot.transform());
  object->SetName(item.Title);
  object->SetActive(true);
  auto* stack = object->GetComponent<InventoryItemData>();
  if (!stack) stack = object->AddComponent<InventoryItemData>();
  stack->item = &item;
  stack->itemTitle = item.Title;
  stack->m_amount = amount;
  stack->slotID = slotID;
  stack->inventory = this;
  if (stack->icon) stack->icon->sprite = item_icons::Get(item.itemSprite);
  slot.itemData = stack;
  // The cache gets one entry per stack, not per unit: a stack of five adds one pointer, and
  // DestroyStack takes one out.
  ItemsCache.push_back(&item);
  return stack;
}

void Inventory::DestroyStack(InventoryItemData& stack) {
  if (stack.slotID >= 0 && stack.slotID < SlotCount()) {
    InventorySlot* slot = slots[static_cast<std::size_t>(stack.slotID)].get();
    // The slot is emptied only if it still refers to this very stack, so a different stack placed
    // there is left alone.
    if (slot && slot->itemData.get() == &stack) slot->itemData = nullptr;
  }
  // The cache entry must go before item is cleared below, because the item pointer is the search
  // key.
  RemoveFromCache(stack.item);
  if (stack.selected) Deselect(stack.slotID);
  // A null item marks the stack as gone for StackInSlot and MoveStack, regardless of when the
  // engine frees the object.
  stack.item = nullptr;
  engine().Destroy(&stack.gameObject());
}

void Inventory::RemoveFromCache(const Item* item) {
  // Erases a single match. If two stacks hold the same item, the cache has two entries, and
  // removing one stack leaves the item counted as carried.
  const auto it = std::find(ItemsCache.begin(), ItemsCache.end(), item);
  if (it != ItemsCache.end()) ItemsCache.erase(it);
}

InventoryItemData* Inventory::StackInSlot(int slotID) const {
  // Returns null for an ID out of range, a missing slot, an empty slot and a stack whose item was
  // cleared, so callers can pass selectedID even when it is -1.
  if (slotID < 0 || slotID >= SlotCount() || !slots[static_cast<std::size_t>(slotID)]) return nullptr;
  InventoryItemData* stack = slots[static_cast<std::size_t>(slotID)]->itemData.get();
  return stack && stack->item ? stack : nullptr;
}

InventoryItemData* Inventory::FirstStack(int itemID) const {
  // The lowest slot wins when several stacks share an ID. The amount queries and the removal
  // methods work on this stack alone: with stacks in slots 1 and 4, they see slot 1.
  for (int i = 0; i < SlotCount(); ++i) {
    InventoryItemData* stack = StackInSlot(i);
    if (stack && stack->item->ID == itemID) return stack;
  }
  return nullptr;
}

InventoryItemData* Inventory::SelectedStack() const { return StackInSlot(selectedID); }

// ---------------------------------------------------------------- queries

const Item* Inventory::GetItem(int itemID) const {
  if (itemID < 0 || itemID >= static_cast<int>(ItemsData.size())) return nullptr;
  return &ItemsData[static_cast<std::size_t>(itemID)];
}

const Item* Inventory::GetItemByTitle(const std::string& title) const {
  // Folds ASCII letters only, so "LANTERN" finds "Lantern" while other bytes must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const Item& item : ItemsData) {
    // The length test also protects std::equal below, which reads as many characters from the
    // item's title as the searched title has.
    if (item.Title.size() != title.size()) continue;
    if (std::equal(title.begin(), title.end(), item.Title.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return &item;
  }
  return nullptr;
}

bool Inventory::CheckInventorySpace() const {
  for (int i = 0; i < SlotCount(); ++i)
    if (!StackInSlot(i)) return true;
  return false;
}

bool Inventory::CheckItemIDInventory(int ItemID) const {
  // Searches the cache rather than the slots, so the answer depends on CreateStack and
  // DestroyStack keeping the cache up to date.
  return std::any_of(ItemsCache.begin(), ItemsCache.end(), [ItemID](const Item* i) { return i->ID == ItemID; });
}

bool Inventory::CheckSWIDInventory(int switcherID) const {
  return std::any_of(ItemsCache.begin(), ItemsCache.end(),
                     [switcherID](const Item* i) { return i->useSwitcherID == switcherID; });
}

int Inventory::GetItemAmount(int itemID) const {
  const InventoryItemData* stack = FirstStack(itemID);
  // Returns -1 when the item is not carried, so a caller can tell that apart from a stack whose
  // amount was set to 0.
  return stack ? stack->m_amount : -1;
}

int Inventory::GetSlotByItem(const Item& item) const {
  for (int i = 0; i < SlotCount(); ++i) {
    const InventoryItemData* stack = StackInSlot(i);
    // Compares addresses, not IDs. The argument must be the ItemsData element itself, as GetItem
    // returns it; a copy would never match.
    if (stack && stack->item == &item) return i;
  }
  return -1;
}

int Inventory::GetSlotId(int itemID) const {
  const InventoryItemData* stack = FirstStack(itemID);
  return stack ? stack->slotID : -1;
}

// ---------------------------------------------------------------- mutations

void Inventory::AddItem(int itemID, int amount) {
  const Item* item = GetItem(itemID);
  if (!item || amount <= 0) return;
  // A full inventory still accepts an item that is carried already, since a stackable one needs no
  // new slot. A non-stackable one passes this test too, but then finds no empty slot in the loop
  // below and nothing is added.
  const bool carried = CheckItemIDInventory(itemID);
  if (!CheckInventorySpace() && !carried) return;
  if (item->isStackable && carried) {
    if (InventoryItemData* stack = FirstStack(itemID)) {
      // Tops up the first stack with no upper limit: 3 carried plus 2 added gives 5.
      stack->m_amount += amount;
      return;
    }
  }
  for (int i = 0; i < SlotCount(); ++i) {
    if (StackInSlot(i)) continue;
    // The whole amount goes into one new stack in the lowest empty slot, for non-stackable items
    // as well.
    CreateStack(i, *item, amount);
    return;
  }
}

void Inventory::AddItemSlot(int slotID, int itemID, int amount) {
  const Item* item = GetItem(itemID);
  if (!item || amount <= 0) return;
  if (!CheckInventorySpace() && !CheckItemIDInventory(itemID)) return;
  // An occupied slot is refused even if it holds the same item. This method never tops up a stack,
  // so a stackable item can end up in two slots.
  if (slotID < 0 || slotID >= SlotCount() || StackInSlot(slotID)) return;
  CreateStack(slotID, *item, amount);
}

void Inventory::RemoveItem(int id) {
  InventoryItemData* stack = FirstStack(id);
  if (!stack) return;
  // A non-stackable stack goes as a whole, whatever its amount, while a stackable one loses a
  // single unit and is destroyed when it reaches zero.
  if (!stack->item->isStackable) {
    DestroyStack(*stack);
    return;
  }
  if (--stack->m_amount <= 0) {
    DestroyStack(*stack);
    // DestroyStack clears the selection only if the emptied stack was the selected one; this call
    // drops any other selection and the combine flags as well.
    DeselectSelected();
  }
}

void Inventory::RemoveItemAll(int id) {
  InventoryItemData* stack = FirstStack(id);
  if (!stack) return;
  // Removes the first stack with this ID, whatever its amount. Further stacks of the same item
  // stay.
  DestroyStack(*stack);
  DeselectSelected();
}

void Inventory::RemoveItemAmount(int id, int amount) {
  InventoryItemData* stack = FirstStack(id);
  if (!stack || amount <= 0) return;
  // Taking 3 from 5 leaves 2; taking 5 or more from 5 removes the stack, so the amount never drops
  // to zero or below here.
  if (amount >= stack->m_amount)
    RemoveItemAll(id);
  else
    stack->m_amount -= amount;
}

void Inventory::SetItemAmount(int itemID, int amount) {
  for (int i = 0; i < SlotCount(); ++i) {
    InventoryItemData* stack = StackInSlot(i);
    // Writes to every stack of the item, unlike the removal methods, and keeps the stack in place
    // even when the amount is 0.
    if (stack && stack->item->ID == itemID) stack->m_amount = amount;
  }
}

void Inventory::ExpandSlots(int slotsAmount) {
  if (slotsAmount <= 0) return;
  // The request is granted whole or not at all. With 12 slots and a maxSlots of 16, adding 4
  // works, while adding 5 shows the warning and creates none.
  if (slotAmout + slotsAmount > maxSlots) {
    if (GameManagerInterface* gm = Manager()) gm->WarningMessage("Cannot carry more backpacks");
    return;
  }
  // New IDs continue from slotAmout, which is raised only after the loop because the loop bound
  // uses it. This relies on Start having built the first slots; otherwise IDs and vector positions
  // would no longer agree.
  for (int i = slotAmout; i < slotAmout + slotsAmount; ++i) CreateSlot(i);
  slotAmout += slotsAmount;
  ++backpacks;
}

// ---------------------------------------------------------------- selection

void Inventory::SlotClicked(int slotID) {
  if (slotID < 0 || slotID >= SlotCount()) return;
  InventorySlot& slot = *slots[static_cast<std::size_t>(slotID)];
  InventoryItemData* stack = StackInSlot(slotID);
  // In combine mode a click never changes the selection. A slot that is not combinable swallows
  // the click and the mode stays on, until a matching slot or the background is clicked or the
  // panel closes.
  if (slot.isCombining) {
    if (slot.isCombinable && stack) {
      // Refers to the definition in ItemsData, not to the stack, so it stays valid if CombineWith
      // destroys the stack in this slot.
      const Item& second = *stack->item;
      CombineWith(second, slotID);
      slot.isSelected = false;
    }
    return;
  }
  // Clicking an empty slot leaves the current selection as it was.
  if (!stack) return;
  for (int i = 0; i < SlotCount(); ++i) {
    slots[static_cast<std::size_t>(i)]->isSelected = false;
    slots[static_cast<std::size_t>(i)]->tint = slotNormal;
    if (InventoryItemData* other = StackInSlot(i)) other->selected = false;
  }
  slot.tint = slotSelected;
  if (ItemLabel) ItemLabel->text = stack->item->Title;
  if (ItemDescription) ItemDescription->text = stack->item->Description;
  selectedID = slotID;
  stack->selected = true;
  slot.isSelected = true;
  // The labels go black first, then the refresh enables what the new item allows, so nothing from
  // the previous selection shows through.
  ButtonsOff();
  RefreshButtonStates();
}

void Inventory::BackgroundClicked() {
  if (!IsShown()) return;
  for (auto& slot : slots) {
    // Leaves combine mode and restores the tint of all slots, including those CombineItem had
    // greyed out, before the selection itself is dropped.
    slot->isCombining = false;
    slot->isCombinable = false;
    slot->tint = slotNormal;
  }
  if (SelectedStack()) DeselectSelected();
}

void Inventory::DeselectSelected() {
  for (auto& slot : slots) {
    if (!slot) continue;
    slot->isCombining = false;
    slot->isCombinable = false;
    slot->isSelected = false;
  }
  // The flags above are cleared even with nothing selected; the rest needs a selection. This makes
  // a second call harmless, for example right after DestroyStack has already set selectedID to -1.
  if (selectedID < 0) return;
  if (selectedID < SlotCount()) slots[static_cast<std::size_t>(selectedID)]->tint = slotNormal;
  // Must run while selectedID still names the slot, since SelectedStack looks it up through that
  // ID.
  if (InventoryItemData* stack = SelectedStack()) stack->selected = false;
  ButtonsOff();
  if (ItemLabel) ItemLabel->text.clear();
  if (ItemDescription) ItemDescription->text.clear();
  selectedID = -1;
}

void Inventory::Deselect(int id) {
  if (id >= 0 && id < SlotCount()) {
    slots[static_cast<std::size_t>(id)]->tint = slotNormal;
    slots[static_cast<std::size_t>(id)]->isSelected = false;
    if (InventoryItemData* stack = slots[static_cast<std::size_t>(id)]->itemData.get()) stack->selected = false;
  }
  if (ItemLabel) ItemLabel->text.clear();
  if (ItemDescription) ItemDescription->text.clear();
  // The labels, buttons and selectedID are reset whichever ID was passed, so this is meant for the
  // slot that holds the selection, as in DestroyStack.
  selectedID = -1;
  ButtonsOff();
}

void Inventory::MoveStack(InventoryItemData& stack, int slotID) {
  if (slotID < 0 || slotID >= SlotCount() || !stack.item) return;
  InventorySlot& target = *slots[static_cast<std::size_t>(slotID)];
  // Stacks cannot be moved onto a slot while combine mode is on, because its flags belong to the
  // slots and were worked out from their current contents.
  if (target.isCombining) return;
  const int from = stack.slotID;
  if (from == slotID || from < 0 || from >= SlotCount()) return;
  InventorySlot& source = *slots[static_cast<std::size_t>(from)];
  InventoryItemData* resident = StackInSlot(slotID);
  // An occupied target means a swap. Moving A from slot 2 to slot 5, where B lies, gives B slotID
  // 2 and the parent of slot 2, then puts A in slot 5. The slot's itemData, the stack's slotID and
  // the transform parent must change together, or lookups and display disagree.
  if (resident) {
    resident->slotID = from;
    resident->transform().SetParent(&source.transform(), false);
    source.itemData = resident;
    if (resident->selected) {
      selectedID = from;
      source.isSelected = true;
      source.tint = slotSelected;
      target.isSelected = false;
    }
  } else {
    source.itemData = nullptr;
  }
  stack.slotID = slotID;
  stack.transform().SetParent(&target.transform(), false);
  target.itemData = &stack;
  if (stack.selected) {
    // The selection belongs to the stack, not the slot, so selectedID follows it to the new place.
    selectedID = slotID;
    target.isSelected = true;
    target.tint = slotSelected;
    if (!resident || !resident->selected) {
      source.isSelected = false;
      source.tint = slotNormal;
    }
  } else if (!resident || !resident->selected) {
    target.tint = slotNormal;
  }
}

// ---------------------------------------------------------------- the buttons

void Inventory::SetButtons(bool use, bool drop, bool combine) {
  // The three flags keep the state even where a button widget is missing.
  useInteractable = use;
  dropInteractable = drop;
  combineInteractable = combine;
  if (UseButton) UseButton->interactable = use;
  if (DropButton) DropButton->interactable = drop;
  if (CombineButton) CombineButton->interactable = combine;
}

void Inventory::ButtonsOff() {
  SetButtons(false, false, false);
  BlackLabel(UseButton.get());
  BlackLabel(DropButton.get());
  BlackLabel(CombineButton.get());
}

void Inventory::BlackLabel(lb::Button* button) {
  if (!button) return;
  if (auto* label = button->gameObject().GetComponentInChildren<lb::Text>(true)) label->color = lb::Color::black();
}

// The state of the three buttons while a stack is selected and combine mode is off.
void Inventory::RefreshButtonStates() {
  if (selectedID < 0 || selectedID >= SlotCount()) return;
  InventorySlot& slot = *slots[static_cast<std::size_t>(selectedID)];
  // CombineItem sets isCombining on the selected slot. The next refresh then clears isSelected
  // below, and from then on this test returns early, so the buttons stay off during combine mode.
  if (!slot.isSelected) return;
  const InventoryItemData* stack = StackInSlot(selectedID);
  if (!stack || slot.isCombining) {
    slot.isSelected = false;
    return;
  }
  const Item& item = *stack->item;
  bool combine = false;
  const ItemSwitcherInterface* sw = Switcher();
  for (const CombineSettings& rule : item.combineSettings) {
    // Only rules whose partner is carried count. What follows does not depend on the rule itself,
    // so one carried partner is enough to decide and further ones give the same answer.
    if (!CheckItemIDInventory(rule.combineWithID)) continue;
    if (!item.isCombinable) {
      combine = false;
    } else if (item.itemType == typeEnum::ItemPart) {
      // A supply refills the held light only while that light is out.
      const Item* partner = GetItem(item.combineSettings.front().combineWithID);
      combine = partner && sw && sw->currentItem == partner->useSwitcherID;
    } else {
      combine = true;
    }
  }
  // Use is refused for an item that is already in hand: with useSwitcherID 2 and
  // selectedSwitcherID 2 the button goes dead, and it returns once another item is held.
  const bool use = item.isUsable && !(item.useItemSwitcher && selectedSwitcherID == item.useSwitcherID);
  SetButtons(use, item.isDroppable, combine);
  const lb::Color live{0.86f, 0.82f, 0.74f, 1.0f};
  for (auto [button, on] : {std::pair{UseButton.get(), use}, std::pair{DropButton.get(), item.isDroppable},
                            std::pair{CombineButton.get(), combine}}) {
    if (!button) continue;
    if (auto* label = button->gameObject().GetComponentInChildren<lb::Text>(true))
      label->color = on ? live : lb::Color(0.3f, 0.28f, 0.26f, 1.0f);
  }
}

// ---------------------------------------------------------------- use

void Inventory::PlayAtCamera(const std::string& clip, float volume) {
  if (clip.empty()) return;
  const auto& library = engine().Get<lb::AudioLibrary>();
  // An unknown clip name is skipped silently, so a missing sound never stops the action that asked
  // for it.
  if (!library.Has(clip)) return;
  lb::Camera* camera = lb::Camera::main(engine());
  // Without a main camera the clip plays at the inventory's own position.
  const lb::Vector3 at = camera ? camera->transform().position() : transform().position();
  lb::AudioSource::PlayClipAtPoint(engine(), library.Get(clip), at, volume);
}

void Inventory::UseItem() {
  InventoryItemData* stack = SelectedStack();
  if (!stack) return;
  // Points into ItemsData, so it remains usable below after the stack has been deselected or
  // removed.
  const Item& item = *stack->item;
  ItemSwitcherInterface* sw = Switcher();
  // The buttons go off at once when this is the last unit or when the item is taken in hand. If a
  // heal is then refused, the selection remains and the next refresh turns them on again.
  if (stack->m_amount < 2 || item.useItemSwitcher) {
    ButtonsOff();
    if (item.useItemSwitcher) DeselectSelected();
  }
  if (item.itemType == typeEnum::Heal) {
    // The health manager refuses at full health (and says so); only a heal that took is used up.
    PlayerInterface* player = PlayerInterface::Find(engine());
    if (player) {
      const float before = player->GetHealth();
      player->gameObject().SendMessage(player_msg::ApplyHeal, static_cast<float>(item.healAmount));
      // Comparing health before and after relies on the message being handled before SendMessage
      // returns. From 60 to 85 counts as used and costs one unit; an unchanged value costs nothing
      // and plays no sound.
      if (player->GetHealth() > before) {
        PlayAtCamera(item.useSound, item.soundVolume);
        RemoveItem(item.ID);
      }
    }
  }
  if (item.itemType == typeEnum::Light && sw) sw->currentLightObject = item.useSwitcherID;
  if ((item.itemType == typeEnum::Weapon || item.useItemSwitcher) && sw) {
    sw->selectItem(item.useSwitcherID);
    sw->weaponItem = item.useSwitcherID;
  }
}

// ---------------------------------------------------------------- drop

lb::Vector3 Inventory::DropPosition(lb::Quaternion& rotation) const {
  // The point in front of the player's camera rig ("InventoryDropPos").
  GameManagerInterface* gm = Manager();
  // The places are tried in order: the named drop point, 0.8 units ahead of the camera, the
  // player's position, then the origin. The rotation argument is an output and is set on each of
  // these paths.
  if (gm && gm->scriptManager) {
    for (lb::Transform* child : gm->scriptManager->transform().children()) {
      if (child->gameObject().name() != scene_object::InventoryDropPos) continue;
      rotation = child->rotation();
      return child->position();
    }
  }
  if (lb::Camera* camera = lb::Camera::main(engine())) {
    rotation = camera->transform().rotation();
    return camera->transform().position() + camera->transform().forward() * 0.8f;
  }
  rotation = lb::Quaternion::identity();
  if (PlayerInterface* player = PlayerInterface::Find(engine())) return player->transform().position();
  return {};
}

lb::GameObject* Inventory::DropItemGroundAndGet(int itemId) {
  // A negative itemId means the selected stack; otherwise the first stack with that ID is dropped.
  InventoryItemData* stack = itemId < 0 ? SelectedStack() : FirstStack(itemId);
  if (!stack) return nullptr;
  const Item& item = *stack->item;
  // Copied now because the amount is still needed after Build to fill the pickup and to pick the
  // branch at the end.
  const int amount = stack->m_amount;
  if (ItemSwitcherInterface* sw = Switcher()) {
    // An item still in hand is put away first, so it is not held and lying on the ground at once.
    if ((item.itemType == typeEnum::Weapon || item.useItemSwitcher) && sw->currentItem == item.useSwitcherID)
      sw->DisableItems();
    if (item.itemType == typeEnum::Light && sw->currentLightObject == item.useSwitcherID) sw->currentLightObject = -1;
  }
  // Weapons use the single model whatever their amount. Other items with two or more units use the
  // pack model, or the single one if no pack model is named.
  const bool single = amount < 2 || item.itemType == typeEnum::Weapon;
  const std::string& templateName = single || item.packDropObject.empty() ? item.dropObject : item.packDropObject;
  lb::GameObject* dropped = pickup_templates::Build(engine(), templateName, item);
  // The stack is destroyed only further down, so a template that cannot be built leaves the items
  // in the inventory.
  if (!dropped) return nullptr;
  // DumpState recognises dropped objects by these two prefixes, so they must be changed in both
  // places.
  dropped->SetName((single ? "Drop_" : "PackDrop_") + item.dropObject);
  lb::Quaternion rotation = lb::Quaternion::identity();
  // This call also fills rotation, so it has to come before SetRotation.
  dropped->transform().SetPosition(DropPosition(rotation));
  dropped->transform().SetRotation(rotation);
  auto* pickup = dropped->GetComponent<InventoryItem>();
  if (!pickup) pickup = dropped->AddComponent<InventoryItem>();
  if (!single) {
    // A pack is turned into an ordinary inventory pickup for this item, so that taking it returns
    // the units recorded in Amount.
    pickup->ItemType = InventoryItem::Type::InventoryItem;
    pickup->InventoryID = item.ID;
    if (pickup->messageType == InventoryItem::MessageType::ItemName) pickup->message = "Sack of " + item.Title;
  }
  pickup->disableType = InventoryItem::DisableType::Destroy;
  // It must not catch on the player's capsule on its way out.
  if (PlayerInterface* player = PlayerInterface::Find(engine())) {
    auto& physics = engine().Get<lb::PhysicsWorld>();
    for (lb::Collider* own : dropped->GetComponentsInChildren<lb::Collider>(true))
      for (lb::Collider* body : player->gameObject().GetComponents<lb::Collider>())
        physics.IgnoreCollision(*own, *body);
  }
  if (auto* body = dropped->GetComponent<lb::Rigidbody>()) {
    if (lb::Camera* camera = lb::Camera::main(engine()))
      body->AddForce(camera->transform().forward() * static_cast<float>(itemDropStrenght), lb::ForceMode::Force);
  }
  SetButtons(false, false, false);
  BlackLabel(DropButton.get());
  if (amount > 1) {
    pickup->Amount = amount;
    DestroyStack(*stack);
    DeselectSelected();
  } else {
    pickup->Amount = 1;
    DestroyStack(*stack);
  }
  return dropped;
}

// ---------------------------------------------------------------- combine

void Inventory::CombineItem() {
  for (int i = 0; i < SlotCount(); ++i) {
    InventorySlot& slot = *slots[static_cast<std::size_t>(i)];
    // Flags all slots, the selected one included, so the next click is read as the choice of a
    // partner. Matching slots keep their tint and the others turn to the disabled colour.
    slot.isCombining = true;
    if (IsCombineSlot(i))
      slot.isCombinable = true;
    else
      slot.tint = slotDisabled;
  }
  SetButtons(false, false, false);
  BlackLabel(CombineButton.get());
}

bool Inventory::IsCombineSlot(int slotID) const {
  const InventoryItemData* selected = SelectedStack();
  const InventoryItemData* stack = StackInSlot(slotID);
  if (!selected || !stack) return false;
  return std::any_of(selected->item->combineSettings.begin(), selected->item->combineSettings.end(),
                     [stack](const CombineSettings& c) { return c.combineWithID == stack->item->ID; });
}

void Inventory::CombineWith(const Item& SecondItem, int slotID) {
  if (slotID == selectedID) return;
  const InventoryItemData* selected = SelectedStack();
  if (!selected) return;
  const Item& first = *selected->item;
  int resultID = -1, switcherID = -1;
  // There is no break, so if two rules name the same partner the later one decides. Both IDs stay
  // -1 when a rule gives no result or switcher item, and Merge skips that part.
  for (const CombineSettings& c : first.combineSettings) {
    if (c.combineWithID != SecondItem.ID) continue;
    resultID = c.resultCombineID;
    switcherID = c.combineSwitcherID;
  }
  // Combine mode ends before the items change, so the removals below work on slots in their normal
  // state.
  for (auto& slot : slots) {
    slot->isCombining = false;
    slot->isCombinable = false;
    slot->tint = slotNormal;
  }
  // The first item's sound takes priority, and the volume comes from the same item as the clip.
  if (!first.combineSound.empty())
    PlayAtCamera(first.combineSound, first.soundVolume);
  else
    PlayAtCamera(SecondItem.combineSound, SecondItem.soundVolume);
  // A combinable part acts as a supply for a held item and yields no result item; other combinable
  // items are merged.
  if (first.itemType == typeEnum::ItemPart && first.isCombinable)
    Reload(first);
  else if (first.isCombinable)
    Merge(first, SecondItem, resultID, switcherID);
}

void Inventory::Reload(const Item& first) {
  if (first.combineSettings.empty()) return;
  // The target comes from the first rule, as in RefreshButtonStates, so the object reloaded is the
  // one whose being held enabled the button.
  const Item* partner = GetItem(first.combineSettings.front().combineWithID);
  ItemSwitcherInterface* sw = Switcher();
  lb::GameObject* held = partner && sw ? sw->ItemAt(partner->useSwitcherID) : nullptr;
  if (!held) return;
  const ReloadableHeldItem* target = nullptr;
  // Finds the first component that implements ReloadableHeldItem, so any held item can take
  // supplies without this class knowing its type.
  for (const auto& component : held->components()) {
    if (const auto* reloadable = dynamic_cast<const ReloadableHeldItem*>(component.get())) {
      target = reloadable;
      break;
    }
  }
  if (!target) {
    lb::Log::Error(held->name() + " object does not have script with CanReload property!");
    return;
  }
  if (target->CanReload()) {
    // One unit is spent only after CanReload agreed; a refusal shows a message, drops the
    // selection and keeps the supply.
    held->SendMessage(held_msg::Reload);
    RemoveItem(first.ID);
  } else {
    if (GameManagerInterface* gm = Manager()) gm->AddMessage("Cannot reload yet!");
    DeselectSelected();
  }
}

void Inventory::Merge(const Item& first, const Item& second, int resultID, int switcherID) {
  if (switcherID != -1 && first.combineGetSwItem) {
    if (ItemSwitcherInterface* sw = Switcher()) sw->selectItem(switcherID);
  }
  if (resultID != -1 && first.combineGetItem) {
    const int a = GetItemAmount(first.ID), b = GetItemAmount(second.ID);
    // A consumed single leaves its slot first, so a full inventory still takes the result.
    if (a <= 1) {
      // An item that is not removed will not leave the inventory, so waiting for it would not end;
      // the result is added at once.
      if (first.combineNoRemove)
        AddItem(resultID, 1);
      else
        StartCoroutine(AddWhenGone(first.ID, resultID));
    } else if (b <= 1) {
      if (second.combineNoRemove)
        AddItem(resultID, 1);
      else
        StartCoroutine(AddWhenGone(second.ID, resultID));
    } else {
      // Both stacks keep at least one unit, so no slot is about to be freed and there is nothing
      // to wait for.
      AddItem(resultID, 1);
    }
  }
  const int firstID = first.ID, secondID = second.ID;
  const bool keepFirst = first.combineNoRemove, keepSecond = second.combineNoRemove;
  // These removals are what the waiting routine depends on. With one of the first item and three
  // of the second in a full inventory, the first leaves its slot here, the second drops to two,
  // and the result then takes the free slot.
  if (!keepFirst) RemoveItem(firstID);
  if (!keepSecond) RemoveItem(secondID);
}

lb::Routine Inventory::AddWhenGone(int awaitedID, int resultID) {
  // Waits on the cache, which DestroyStack updates at once, and not on the destruction of the
  // stack's object.
  co_await lb::WaitUntil{[this, awaitedID] { return !CheckItemIDInventory(awaitedID); }};
  AddItem(resultID, 1);
}

// ---------------------------------------------------------------- automation

lb::Json Inventory::DumpState() const {
  lb::Json list = lb::Json::array();
  for (int i = 0; i < SlotCount(); ++i) {
    const InventoryItemData* stack = StackInSlot(i);
    if (!stack) {
      // An empty slot is written as null, so the position in the array stays equal to the slot ID.
      list.push_back(lb::Json());
      continue;
    }
    lb::Json entry = lb::Json::object();
    entry["item"] = stack->item->Title;
    entry["id"] = stack->item->ID;
    entry["amount"] = stack->m_amount;
    list.push_back(std::move(entry));
  }
  lb::Json j = lb::Json::object();
  j["slots"] = std::move(list);
  j["selected"] = selectedID;
  j["slotCount"] = SlotCount();
  j["backpacks"] = backpacks;
  j["shown"] = IsShown();
  j["databaseItems"] = static_cast<int>(ItemsData.size());
  // What the player has dropped and is still lying about (it may be taken again).
  lb::Json dropped = lb::Json::array();
  for (const InventoryItem* pickup : engine().FindObjectsOfType<InventoryItem>()) {
    const std::string& name = pickup->gameObject().name();
    // rfind with position 0 is a prefix test, so a name that merely contains "Drop_" further in
    // does not count.
    if (name.rfind("Drop_", 0) != 0 && name.rfind("PackDrop_", 0) != 0) continue;
    const lb::Vector3 at = pickup->transform().position();
    const Item* item = GetItem(pickup->InventoryID);
    lb::Json entry = lb::Json::object();
    entry["name"] = name;
    // An InventoryID without a database entry is reported as null, and the pickup is still listed.
    entry["item"] = item ? lb::Json(item->Title) : lb::Json();
    entry["amount"] = pickup->Amount;
    entry["position"] = {{"x", at.x}, {"y", at.y}, {"z", at.z}};
    dropped.push_back(std::move(entry));
  }
  j["dropped"] = std::move(dropped);
  return j;
}
