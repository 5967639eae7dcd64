#pragma once
// One stack in a slot: the item, its amount and the on-screen item (icon and amount label) that
// can be dragged to another slot. The slot it belongs to is slotID (equal to its parent slot's id
// except during a drag).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/EventHandlers.h"

namespace lb {
class Text;
class Image;
}  // namespace lb
struct Item;
class Inventory;

class InventoryItemData : public lb::Component,
                          public lb::IBeginDragHandler,
                          public lb::IDragHandler,
                          public lb::IEndDragHandler {
  LB_COMPONENT(InventoryItemData)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InventoryItemData>& b);

  const Item* item = nullptr;  // points into the inventory's ItemsData (never changes after start)
  std::string itemTitle;
  int m_amount = 0;
  int slotID = -1;
  bool selected = false;
  bool isDisabled = false;  // not draggable (combine mode)
  lb::Ref<lb::Text> textAmount;
  lb::Ref<lb::Image> icon;
  lb::Ref<Inventory> inventory;
  lb::Vector2 offset;

  // The amount label: the number for weapons and bullets or above 1, nothing for exactly 1.
  static std::string AmountLabel(const Item& item, int amount);

  void Update() override;
  void OnDisable() override;
  void OnBeginDrag(lb::PointerEventData& e) override;
  void OnDrag(lb::PointerEventData& e) override;
  void OnEndDrag(lb::PointerEventData& e) override;

 private:
  int shownAmount_ = -1;  // the amount the label was last written for
  bool dragging_ = false;
};
