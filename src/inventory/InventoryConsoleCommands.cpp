#include "inventory/InventoryConsoleCommands.h"

#include <cmath>
#include <string>

#include "game/GameManagerFace.h"
#include "inventory/Inventory.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"

namespace inventory_commands {
namespace {

Inventory* TheInventory() {
  GameManagerFace* gm = GameManagerFace::instance;
  return gm ? dynamic_cast<Inventory*>(gm->inventoryScript.get()) : nullptr;
}

// Parses "ITEM [AMOUNT]" into an item and a positive whole amount; "" or the error.
std::string Parse(const Inventory& inventory, const lb::Console::Words& args, const Item*& item, int& amount) {
  if (args.empty() || args.size() > 2) return "usage: ITEM [AMOUNT]";
  item = inventory.GetItemByTitle(args[0]);
  float number = 0.0f;
  if (!item && lb::Console::ParseNumber(args[0], number) && number == std::floor(number))
    item = inventory.GetItem(static_cast<int>(number));
  if (!item) return "unknown item \"" + args[0] + "\"";
  amount = 1;
  if (args.size() == 2) {
    if (!lb::Console::ParseNumber(args[1], number) || number < 1.0f || number > 100000.0f ||
        number != std::floor(number))
      return "amount must be a whole number from 1 to 100000, got \"" + args[1] + "\"";
    amount = static_cast<int>(number);
  }
  return {};
}

}  // namespace

void Register(lb::Engine& engine) {
  lb::Console& console = engine.Get<lb::Console>();
  console.Register("give", "give ITEM [AMOUNT]: put units of an item (title or ID) in the inventory",
                   [&console](const lb::Console::Words& args) -> std::string {
                     Inventory* inventory = TheInventory();
                     if (!inventory) return "no inventory in this scene";
                     const Item* item = nullptr;
                     int amount = 0;
                     if (std::string error = Parse(*inventory, args, item, amount); !error.empty()) return error;
                     if (!inventory->CheckInventorySpace() && !inventory->CheckItemIDInventory(item->ID))
                       return "no inventory space for " + item->Title;
                     // A stackable item goes in as one stack; others take a slot per unit.
                     const int calls = item->isStackable ? 1 : amount;
                     for (int i = 0; i < calls; ++i) inventory->AddItem(item->ID, item->isStackable ? amount : 1);
                     console.Print("gave " + std::to_string(amount) + " " + item->Title);
                     return {};
                   });
  console.Register("take", "take ITEM [AMOUNT]: remove units of an item (title or ID) from the inventory",
                   [&console](const lb::Console::Words& args) -> std::string {
                     Inventory* inventory = TheInventory();
                     if (!inventory) return "no inventory in this scene";
                     const Item* item = nullptr;
                     int amount = 0;
                     if (std::string error = Parse(*inventory, args, item, amount); !error.empty()) return error;
                     if (!inventory->CheckItemIDInventory(item->ID)) return item->Title + " is not carried";
                     if (item->isStackable) {
                       inventory->RemoveItemAmount(item->ID, amount);
                     } else {
                       for (int i = 0; i < amount; ++i) inventory->RemoveItem(item->ID);
                     }
                     console.Print("took " + std::to_string(amount) + " " + item->Title);
                     return {};
                   });
}

}  // namespace inventory_commands
