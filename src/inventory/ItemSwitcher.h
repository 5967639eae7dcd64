#pragma once
// The player's held items (flashlight, lantern, candle, weapon), in front of the camera under the
// arms. `ItemList` is ordered by HeldItemId; a held item is out exactly while its first child (its
// model) is active. At most one is out: selecting another first sends the current one `Deselect`
// and waits for its model to disappear. The switcher lowers the held item (`WallHit(true)`) while
// a wall is within `wallHitRange` along the camera, or while the player is on a ladder or drags
// something (`Ladder`); scrolling down puts the item away, scrolling up brings out the weapon,
// except while dragging and for one second after. It talks to held items only by message.
#include <string>
#include <vector>

#include "interfaces/ItemSwitcherInterface.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace lb {
class Animation;
}
class InventoryInterface;

// The weapon's held component derives from this, so the switcher can tell a real weapon from the
// empty placeholder that holds its place in the list.
class HeldWeaponTag {
 public:
  virtual ~HeldWeaponTag() = default;
};

class ItemSwitcher : public ItemSwitcherInterface {
  LB_COMPONENT(ItemSwitcher)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ItemSwitcher>& b);

  static constexpr float kScrollLockSeconds = 1.0f;

  std::vector<lb::Ref<lb::GameObject>> ItemList;
  bool selectCurrItem = false;
  bool detectWall = true;
  lb::LayerMask HitMask = lb::LayerMask::Of(0);  // the Default layer: walls, doors, furniture
  float wallHitRange = 0.5f;                     // metres from the camera
  lb::Ref<lb::Animation> WallDetectAnim;
  std::string HideAnim = "HeldLower", ShowAnim = "HeldRaise";

  bool hit = false;         // lowered for a wall
  bool ladder = false;      // lowered for a ladder or a grab
  bool switchItem = false;  // a selection or swap is in progress
  int newItem = -1;
  bool antiSpam = false, spam = false;

  // --- ItemSwitcherInterface ---
  void selectItem(int id) override;
  void DeselectItems() override;
  void DisableItems() override;
  bool CheckActiveItem() const override;
  void Ladder(bool enter) override;
  int ItemCount() const override { return static_cast<int>(ItemList.size()); }
  lb::GameObject* ItemAt(int id) const override;
  int GetIDByObject(const lb::GameObject* obj) const override;

  // Brings out `newItem` at once.
  void SelectItem();
  // True when no held item is out.
  bool GetItemsActive() const { return !CheckActiveItem(); }
  // Restores the held item of a save: out at once, without motion.
  void SetActiveItem(int id);
  // A wall is within reach along the camera's view.
  bool WallHit() const;
  void MouseWHSelectWeapon();
  // Item `id` is out (its model active).
  bool IsOut(int id) const;
  bool lowered() const { return hit || ladder; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  lb::Routine SwitchItem();
  lb::Routine ScrollLock();
  InventoryInterface* inventory() const;
  void Send(int id, const lb::MessageDef<void>& message) const;
  void SendWallHit(bool lowered) const;
  void UpdateWallTest();
  bool ScrollLocked();

  lb::RoutineHandle swap_;
};
