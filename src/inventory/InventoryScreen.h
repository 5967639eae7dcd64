#pragma once
// The inventory screen inside the game manager's inventory panel: a dark translucent frame with
// the slot grid, the selected item's title and description, and the Use, Drop and Combine buttons.
// Works with the pointer and touch (tap, drag a stack onto another slot), and with the keyboard
// and gamepad through a focus navigator (arrows / stick move among slots and buttons, Return / A
// taps). A tap on the panel's background leaves combine mode and clears the selection.
#include "platform/core/GameObject.h"
#include "platform/widgets/EventHandlers.h"

class Inventory;

class InventoryScreen : public lb::Component, public lb::IPointerClickHandler {
  LB_COMPONENT(InventoryScreen)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InventoryScreen>& b);

  lb::Ref<Inventory> inventory;

  // Builds the screen under `panel` (full-screen, hidden) and wires it to `inventory`: its
  // templates, grid, texts and buttons.
  static void Build(lb::Engine& engine, lb::GameObject& panel, Inventory& inventory);

  void OnPointerClick(lb::PointerEventData& e) override;
};
