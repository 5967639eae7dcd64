#pragma once
// Pickups by template name: the names an item's dropObject / packDropObject hold ("Battery",
// "BatteryPack", "Key"). The content layer registers a factory per name (the models and the
// InventoryItem set up for that item); the inventory's Drop and the school's pickup placement both
// build through it, so a dropped battery looks like one lying in a drawer. Process-wide, like the
// sound recipes; a name registered again replaces the earlier factory.
#include <functional>
#include <string>
#include <string_view>

namespace lb {
class Engine;
class GameObject;
}  // namespace lb
struct Item;

namespace pickup_templates {

// Builds the pickup object for `item` (its InventoryItem included), at the origin, active.
using Factory = std::function<lb::GameObject*(lb::Engine& engine, const Item& item)>;

void Register(std::string name, Factory factory);
bool Has(std::string_view name);
// The pickup made by `name`'s factory, or null (and one error) for an unknown name.
lb::GameObject* Build(lb::Engine& engine, std::string_view name, const Item& item);

}  // namespace pickup_templates
