/*
 * Decides which entry of ItemList the player holds, driving the items by messages. selectItem
 * either selects at once or runs SwitchItem, which waits for the old item's model to go inactive
 * first. Update handles lowering near walls and the scroll wheel, while FixedUpdate resets
 * currentItem and weaponItem to -1 when they no longer apply. What counts as out is the model's
 * active state, not currentItem, which can lag behind it.
 */
#include "inventory/ItemSwitcher.h"

#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/InventoryMessages.h"
#include "inventory/HeldItemSupport.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "scripts/ScriptManager.h"

void ItemSwitcher::Reflect(lb::ComponentTypeBuilder<ItemSwitcher>& b) {
  b.Field("ItemList", &ItemSwitcher::ItemList);
  b.Field("selectCurrItem", &ItemSwitcher::selectCurrItem);
  b.Field("detectWall", &ItemSwitcher::detectWall);
  b.Field("wallHitRange", &ItemSwitcher::wallHitRange);
  b.Field("WallDetectAnim", &ItemSwitcher::WallDetectAnim);
  b.Field("HideAnim", &ItemSwitcher::HideAnim);
  b.Field("ShowAnim", &ItemSwitcher::ShowAnim);
  // currentItem and weaponItem are indexes into ItemList, so reordering the list changes what a
  // stored value means.
  b.SaveField("currentItem", &ItemSwitcher::currentItem);
  b.SaveField("currentLightObject", &ItemSwitcher::currentLightObject);
  b.SaveField("weaponItem", &ItemSwitcher::weaponItem);
  b.Message(inventory_msg::Ladder, &ItemSwitcher::Ladder);
  b.Message(inventory_msg::DisableItems, &ItemSwitcher::DisableItems);
}

void ItemSwitcher::Awake() {
  if (auto* scripts = gameObject().GetComponentInParent<ScriptManager>()) scripts->bl_ItemSwitcher = this;
}

void ItemSwitcher::Start() {
  if (selectCurrItem) selectItem(currentItem);
}

InventoryInterface* ItemSwitcher::inventory() const {
  return held_item::Inventory(gameObject().GetComponentInParent<ScriptManager>());
}

// Null for an index out of range, including -1, and for an empty entry.
lb::GameObject* ItemSwitcher::ItemAt(int id) const {
  return id >= 0 && id < ItemCount() ? ItemList[static_cast<size_t>(id)].get() : nullptr;
}

int ItemSwitcher::GetIDByObject(const lb::GameObject* obj) const {
  // Without this a null argument would match the first empty entry in the list.
  if (!obj) return -1;
  for (int i = 0; i < ItemCount(); ++i)
    if (ItemList[static_cast<size_t>(i)].get() == obj) return i;
  return -1;
}

bool ItemSwitcher::IsOut(int id) const {
  const lb::GameObject* item = ItemAt(id);
  const lb::GameObject* model = item ? held_item::Model(*item) : nullptr;
  return model && model->activeSelf();
}

bool ItemSwitcher::CheckActiveItem() const {
  for (int i = 0; i < ItemCount(); ++i)
    if (IsOut(i)) return true;
  return false;
}

// Logs an error when nothing on the item answers; an index without an item is ignored silently.
void ItemSwitcher::Send(int id, const lb::MessageDef<void>& message) const {
  lb::GameObject* item = ItemAt(id);
  if (!item) return;
  if (item->SendMessage(message) == 0)
    lb::Log::Error("Held item " + item->name() + " does not answer " + std::string(message.name()));
}

void ItemSwitcher::SendWallHit(bool lowered) const {
  if (lb::GameObject* item = ItemAt(currentItem)) item->SendMessage(held_msg::WallHit, lowered);
}

// A bad id changes nothing. Calling again mid-swap restarts it from the same old item, as
// currentItem changes only at the end: with item 0 still out, choosing 2 and then 3 ends on 3 and
// 2 is never selected.
void ItemSwitcher::selectItem(int id) {
  if (!ItemAt(id)) {
    lb::Log::Error("ItemSwitcher: no held item " + std::to_string(id));
    return;
  }
  newItem = id;
  if (CheckActiveItem() && ItemAt(currentItem)) {
    if (swap_) StopCoroutine(swap_);
    swap_ = StartCoroutine(SwitchItem());
  } else {
    SelectItem();
  }
}

void ItemSwitcher::SelectItem() {
  switchItem = true;
  Send(newItem, held_msg::Select);
  switchItem = false;
  currentItem = newItem;
}

lb::Routine ItemSwitcher::SwitchItem() {
  // Stays set across the wait so FixedUpdate does not reset currentItem in the gap when neither
  // model is out.
  switchItem = true;
  const int old = currentItem;
  Send(old, held_msg::Deselect);
  // The old item must deactivate its model in answer to Deselect, or the swap never completes.
  co_await lb::WaitWhile{[this, old] { return IsOut(old); }};
  Send(newItem, held_msg::Select);
  switchItem = false;
  currentItem = newItem;
  swap_ = {};
}

// Leaves currentItem as it is; FixedUpdate clears it once the model has gone.
void ItemSwitcher::DeselectItems() {
  if (currentItem != -1) Send(currentItem, held_msg::Deselect);
}

void ItemSwitcher::DisableItems() {
  if (currentItem != -1) Send(currentItem, held_msg::Disable);
}

// Puts an item straight into the enabled state, without deselecting another or waiting for a swap.
void ItemSwitcher::SetActiveItem(int id) {
  if (!ItemAt(id)) {
    lb::Log::Error("ItemSwitcher: no held item " + std::to_string(id) + " to restore");
    return;
  }
  switchItem = true;
  Send(id, held_msg::LoaderSetItemEnabled);
  currentItem = newItem = id;
  switchItem = false;
}

bool ItemSwitcher::WallHit() const {
  const lb::Camera* camera = lb::Camera::main(engine());
  // No main camera counts as no wall, so a lowered item is raised again.
  if (!camera) return false;
  const lb::Transform& view = camera->transform();
  return engine().Get<lb::PhysicsWorld>().Raycast(view.position(), view.forward(), wallHitRange, HitMask,
                                                  lb::QueryTriggerInteraction::Ignore);
}

void ItemSwitcher::Ladder(bool enter) {
  if (!CheckActiveItem()) return;
  // Acts only on a change of state, so repeated messages do not replay the clip. While `ladder` is
  // set, UpdateWallTest does nothing.
  if (enter && !ladder) {
    held_item::PlayClip(WallDetectAnim.get(), HideAnim);
    SendWallHit(true);
    ladder = true;
  } else if (!enter && ladder) {
    held_item::PlayClip(WallDetectAnim.get(), ShowAnim);
    SendWallHit(false);
    ladder = false;
  }
}

void ItemSwitcher::UpdateWallTest() {
  if (!WallDetectAnim || !detectWall || ladder || !CheckActiveItem()) return;
  const bool wall = WallHit();
  // `hit` remembers the last state, so clip and message go out once per change rather than every
  // frame.
  if (wall && !hit) {
    held_item::PlayClip(WallDetectAnim.get(), HideAnim);
    SendWallHit(true);
    hit = true;
  } else if (!wall && hit) {
    held_item::PlayClip(WallDetectAnim.get(), ShowAnim);
    SendWallHit(false);
    hit = false;
  }
}

// True while something is grabbed and for kScrollLockSeconds after release. antiSpam carries the
// lock past the release, and `spam` keeps later frames from starting more timers.
bool ItemSwitcher::ScrollLocked() {
  if (GameManagerInterface::instance && GameManagerInterface::instance->isGrabbed) {
    antiSpam = true;
    return true;
  }
  if (!antiSpam) return false;
  if (!spam) {
    spam = true;
    StartCoroutine(ScrollLock());
  }
  return true;
}

lb::Routine ItemSwitcher::ScrollLock() {
  co_await lb::WaitForSeconds{kScrollLockSeconds};
  antiSpam = false;
  spam = false;
}

void ItemSwitcher::Update() {
  // Runs before the scroll check so walls are still noticed while scrolling is locked.
  UpdateWallTest();
  if (ScrollLocked()) return;
  const float scroll = engine().Get<lb::Input>().GetAxis(lb::Input::ScrollAxis);
  if (scroll < 0.0f && CheckActiveItem())
    DeselectItems();
  else if (scroll > 0.0f && weaponItem != -1)
    MouseWHSelectWeapon();
}

void ItemSwitcher::MouseWHSelectWeapon() {
  // Already chosen. After the weapon is put away, FixedUpdate resets currentItem, which lets a
  // scroll up bring it back.
  if (currentItem == weaponItem) return;
  const lb::GameObject* weapon = ItemAt(weaponItem);
  if (!weapon) return;
  bool isWeapon = false;
  // The cast also accepts components derived from HeldWeaponTag.
  for (const auto& c : weapon->components()) isWeapon = isWeapon || dynamic_cast<const HeldWeaponTag*>(c.get());
  const InventoryInterface* carried = inventory();
  if (isWeapon && carried && carried->CheckSWIDInventory(weaponItem)) selectItem(weaponItem);
}

void ItemSwitcher::FixedUpdate() {
  if (!CheckActiveItem() && !switchItem) currentItem = -1;
  if (weaponItem != -1) {
    const InventoryInterface* carried = inventory();
    // Forgets the weapon once it is no longer carried, or when no inventory is found, so scrolling
    // cannot select it.
    if (!carried || !carried->CheckSWIDInventory(weaponItem)) weaponItem = -1;
  }
}
