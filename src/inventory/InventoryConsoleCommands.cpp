/*
 * Adds four console commands that act on the running scene: two change what the player carries and
 * two work the key in his hand. Register gives the console one lambda per command, and a lambda
 * looks up the inventory or player when its command runs. Words become an item through FindItem,
 * which give and take reach through Parse to split off the amount as well. A lambda returns an
 * empty string for success and the error text otherwise. The checks come before the first change,
 * so a refused command leaves the inventory and the hand as they were.
 */
#include "inventory/InventoryConsoleCommands.h"

#include <cmath>
#include <string>

#include "interfaces/GameManagerInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "inventory/Inventory.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"

namespace inventory_commands {
namespace {

// Looked up again when a command runs instead of being kept, so a command registered once follows
// the current game manager. Null without a game manager; callers test for that first.
Inventory* TheInventory() {
  GameManagerInterface* gm = GameManagerInterface::instance;
  return gm ? lb::Ref<Inventory>(gm->inventoryScript).get() : nullptr;
}

std::string Join(const lb::Console::Words& words, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += (i ? " " : "") + words[i];
  return text;
}

// A title match wins over an ID, so an item titled with a number hides the record whose ID is that
// number. Otherwise the name must be a whole number: "7" asks for ID 7, while "7.5" gives null.
const Item* FindItem(const Inventory& inventory, const std::string& name) {
  if (const Item* item = inventory.GetItemByTitle(name)) return item;
  float number = 0.0f;
  if (lb::Console::ParseNumber(name, number) && number == std::floor(number))
    return inventory.GetItem(static_cast<int>(number));
  return nullptr;
}

// Parses "ITEM [AMOUNT]" into an item and a positive whole amount; "" or the error. A title may
// take several words ("give Staff Room Note"); a last word that is a number is the amount unless
// the words with it name an item.
std::string Parse(const Inventory& inventory, const lb::Console::Words& args, const Item*& item, int& amount) {
  // The limit of eight words includes the amount.
  if (args.empty() || args.size() > 8) return "usage: ITEM [AMOUNT]";
  amount = 1;
  // The whole phrase is tried first, while amount is still 1. For "Fuse 3" with no such title, the
  // lookup below finds "Fuse" and 3 becomes the amount; were there an item titled "Fuse 3", that
  // one would be chosen with amount 1.
  item = FindItem(inventory, Join(args, args.size()));
  if (item || args.size() == 1) return item ? std::string() : "unknown item \"" + args[0] + "\"";
  const std::string name = Join(args, args.size() - 1);
  item = FindItem(inventory, name);
  if (!item) return "unknown item \"" + name + "\"";
  float number = 0.0f;
  const std::string& last = args.back();
  // Comparing with the floor refuses fractions and also NaN, which slips past both range tests
  // because it compares false with everything. The upper bound keeps the cast to int exact.
  if (!lb::Console::ParseNumber(last, number) || number < 1.0f || number > 100000.0f || number != std::floor(number))
    return "amount must be a whole number from 1 to 100000, got \"" + last + "\"";
  amount = static_cast<int>(number);
  return {};
}

}  // namespace

// The lambdas keep references to the engine or its console, so both must outlive the registered
// commands.
void Register(lb::Engine& engine) {
  lb::Console& console = engine.Get<lb::Console>();
  console.Register("give", "give ITEM [AMOUNT]: put units of an item (title or ID) in the inventory",
                   [&console](const lb::Console::Words& args) -> std::string {
                     Inventory* inventory = TheInventory();
                     if (!inventory) return "no inventory in this scene";
                     const Item* item = nullptr;
                     int amount = 0;
                     // An empty error guarantees that item is set and amount is at least 1, so the
                     // code below uses them unchecked.
                     if (std::string error = Parse(*inventory, args, item, amount); !error.empty()) return error;
                     // AddItem returns nothing, so a lack of room has to be found before calling
                     // it. Both conditions must hold for a refusal: an item already carried goes
                     // on to AddItem even with no free space.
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
  // The key in hand, for runs that check a key dropped and taken back: "holdkey B1" puts a carried
  // key in his hand, "dropkey" lets it fall in front of him as a pickup.
  console.Register("holdkey", "holdkey KEY: the player holds a carried door key (title or ID) in his hand",
                   [&engine](const lb::Console::Words& args) -> std::string {
                     Inventory* inventory = TheInventory();
                     PlayerInterface* player = PlayerInterface::Find(engine);
                     if (!inventory || !player) return "holdkey: no inventory or player in this scene";
                     const Item* item = args.empty() ? nullptr : FindItem(*inventory, Join(args, args.size()));
                     if (!item) return "holdkey needs a carried key's title or ID";
                     if (!inventory->CheckItemIDInventory(item->ID))
                       return "holdkey: " + item->Title + " is not carried";
                     // The second argument is the title up to its first space: "B1 Key" gives
                     // "B1". A title without a space is passed whole, since substr accepts npos as
                     // its length.
                     player->HoldKey(item->ID, item->Title.substr(0, item->Title.find(' ')));
                     return {};
                   });
  console.Register("dropkey", "dropkey: the player drops the key in his hand to the floor",
                   [&engine](const lb::Console::Words& args) -> std::string {
                     if (!args.empty()) return "dropkey takes no arguments";
                     PlayerInterface* player = PlayerInterface::Find(engine);
                     if (!player || !player->hasKeyInHand) return "dropkey: the player holds no key";
                     player->gameObject().SendMessage(player_msg::DropKey, -1);
                     return {};
                   });
}

}  // namespace inventory_commands
