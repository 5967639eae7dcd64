#pragma once
// The held items' automation: the "held" member of --dump (the item out, the light source, the
// battery, oil and wax levels, whether the light is lit, whether the item is lowered) and the
// console commands `select ITEM` (Flashlight, Lantern or Candle, brought out as the switcher does
// when the item is carried) and `debug_select ITEM` (the same without asking the inventory, for
// pictures and tests before an inventory is in the scene).
#include <string>

#include "platform/storage/Json.h"

namespace lb {
class Engine;
}
class ItemSwitcher;

void RegisterHeldItemsConsole(lb::Engine& engine, ItemSwitcher& switcher);
// The dump member's value.
lb::Json HeldItemsState(const ItemSwitcher& switcher);
// Held-item ID of a light's name (case-insensitive), -1 for anything else.
int HeldLightId(const std::string& name);
