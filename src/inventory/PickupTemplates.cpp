/*
 * Maps template names to factories and builds pickups through them.
 */
#include "inventory/PickupTemplates.h"

#include <map>

#include "interfaces/Item.h"
#include "platform/core/Log.h"

namespace pickup_templates {
namespace {

// The function-local static is created on first use, so a registration during static
// initialisation finds a live map. std::less<> permits lookup by string_view.
std::map<std::string, Factory, std::less<>>& Factories() {
  static std::map<std::string, Factory, std::less<>> factories;
  return factories;
}

}  // namespace

void Register(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

bool Has(std::string_view name) { return Factories().find(name) != Factories().end(); }

lb::GameObject* Build(lb::Engine& engine, std::string_view name, const Item& item) {
  const auto it = Factories().find(name);
  // An empty factory is treated as unknown, because calling it would throw.
  if (it == Factories().end() || !it->second) {
    lb::Log::Error("Pickup template \"" + std::string(name) + "\" is not known (item " + item.Title + ")");
    return nullptr;
  }
  return it->second(engine, item);
}

}  // namespace pickup_templates
