/*
 * Turns console words into switcher calls and reports the held items as JSON. Both commands run
 * Select, which resolves the name, asks the inventory if told to, then sets the switcher's fields
 * and calls selectItem. Its returned string is empty once the request has been passed on, and
 * otherwise says why it was not. The report is read afresh from the switcher and the light
 * components on each call.
 */
#include "inventory/HeldItemsConsole.h"

#include <algorithm>
#include <cctype>

#include "interfaces/InventoryInterface.h"
#include "inventory/CandleItem.h"
#include "inventory/FlashlightScript.h"
#include "inventory/HeldItemSupport.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/LanternItem.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "scripts/ScriptManager.h"

namespace {

// The index doubles as the held-item ID: HeldLightId returns it and Select passes it to
// selectItem, so the order must match kHeldFlashlight, kHeldLantern and kHeldCandle.
constexpr const char* kLightNames[] = {"Flashlight", "Lantern", "Candle"};

template <class T>
T* HeldComponent(const ItemSwitcher& switcher, int id) {
  lb::GameObject* item = switcher.ItemAt(id);
  return item ? item->GetComponent<T>() : nullptr;
}

lb::Json NameOrNull(const ItemSwitcher& switcher, int id) {
  const lb::GameObject* item = switcher.ItemAt(id);
  return item ? lb::Json(item->name()) : lb::Json(nullptr);
}

// The flashlight is judged by its own isOn flag alone, while the lantern and the candle must also
// be out: a candle still burning but put away gives false.
bool LightLit(const ItemSwitcher& switcher, int id) {
  switch (id) {
    case kHeldFlashlight: {
      const auto* f = HeldComponent<FlashlightScript>(switcher, id);
      return f && f->isOn;
    }
    case kHeldLantern: {
      const auto* l = HeldComponent<LanternItem>(switcher, id);
      return l && switcher.IsOut(id) && l->intensity() > 0.0f;
    }
    case kHeldCandle: {
      const auto* c = HeldComponent<CandleItem>(switcher, id);
      return c && switcher.IsOut(id) && c->burning();
    }
    default:
      return false;
  }
}

bool IsWeaponName(const std::string& name) {
  std::string lower(name);
  // tolower is only defined for unsigned char values and EOF, hence the unsigned parameter: a
  // negative char must not reach it.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "revolver" || lower == "weapon";
}

// Brings out the weapon, as using it from the inventory does.
std::string SelectWeapon(lb::Engine& engine, ItemSwitcher& switcher, bool askInventory) {
  if (askInventory) {
    const InventoryInterface* inventory =
        held_item::Inventory(switcher.gameObject().GetComponentInParent<ScriptManager>());
    // The weapon is looked up by its switcher ID, the lights by their database ID. Having no
    // inventory counts as not carried.
    if (!inventory || !inventory->CheckSWIDInventory(kHeldWeapon)) return "the revolver is not carried";
  }
  switcher.weaponItem = kHeldWeapon;
  switcher.selectItem(kHeldWeapon);
  engine.Get<lb::Console>().Print("held: Revolver");
  return "";
}

// Brings out light `id`: it becomes the current light source, as using it from the inventory does.
std::string Select(lb::Engine& engine, const std::vector<std::string>& args, bool askInventory) {
  // Looked up per call: the command outlives the scene that registered it.
  ItemSwitcher* held = engine.FindObjectOfType<ItemSwitcher>();
  if (!held) return "no held items in this scene";
  ItemSwitcher& switcher = *held;
  if (args.size() != 1) return "usage: select Flashlight|Lantern|Candle|Revolver";
  if (IsWeaponName(args[0])) return SelectWeapon(engine, switcher, askInventory);
  const int id = HeldLightId(args[0]);
  if (id < 0) return "unknown held item \"" + args[0] + "\" (Flashlight, Lantern or Candle)";
  if (askInventory) {
    const InventoryInterface* inventory =
        held_item::Inventory(switcher.gameObject().GetComponentInParent<ScriptManager>());
    const int itemId = held_item::ItemIdByTitle(inventory, kLightNames[id]);
    // A title missing from the database comes back as -1 and is refused before the inventory is
    // asked about it.
    if (!inventory || itemId < 0 || !inventory->CheckItemIDInventory(itemId))
      return std::string(kLightNames[id]) + " is not carried";
  }
  // Set before selectItem, so the light is already the current source while the switch runs.
  switcher.currentLightObject = id;
  switcher.selectItem(id);
  engine.Get<lb::Console>().Print("held: " + std::string(kLightNames[id]));
  return "";
}

}  // namespace

int HeldLightId(const std::string& name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (int i = 0; i < 3; ++i) {
    std::string candidate(kLightNames[i]);
    std::transform(candidate.begin(), candidate.end(), candidate.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (candidate == lower) return i;
  }
  return -1;
}

lb::Json HeldItemsState(const ItemSwitcher& switcher) {
  lb::Json j = lb::Json::object();
  // A negative ID means nothing is out and gives JSON null, as does an ID with no item behind it.
  j["current"] = switcher.currentItem >= 0 ? NameOrNull(switcher, switcher.currentItem) : lb::Json(nullptr);
  j["lightSource"] =
      switcher.currentLightObject >= 0 ? NameOrNull(switcher, switcher.currentLightObject) : lb::Json(nullptr);
  const auto* flashlight = HeldComponent<FlashlightScript>(switcher, kHeldFlashlight);
  const auto* lantern = HeldComponent<LanternItem>(switcher, kHeldLantern);
  const auto* candle = HeldComponent<CandleItem>(switcher, kHeldCandle);
  j["battery"] = flashlight ? lb::Json(flashlight->batteryPercentage) : lb::Json(nullptr);
  j["oil"] = lantern ? lb::Json(lantern->oilPercentage) : lb::Json(nullptr);
  // Multiplied by 100 to read like the battery and oil percentages: a scale of 0.25 gives 25.
  j["wax"] = candle ? lb::Json(candle->scale() * 100.0f) : lb::Json(nullptr);
  j["on"] = switcher.currentLightObject >= 0 && LightLit(switcher, switcher.currentLightObject);
  j["lowered"] = switcher.lowered();
  return j;
}

void RegisterHeldItemsConsole(lb::Engine& engine, ItemSwitcher& switcher) {
  // The callback holds a reference to this switcher, so it must not run once the switcher is gone.
  engine.SetStateReporter(
      "held", [&switcher] { return HeldItemsState(switcher); }, &switcher);
  auto& console = engine.Get<lb::Console>();
  // The two commands capture only the engine and differ in Select's last argument: true asks the
  // inventory first.
  console.Register("select", "select Flashlight|Lantern|Candle|Revolver: bring a carried light or the weapon out",
                   [&engine](const lb::Console::Words& args) { return Select(engine, args, true); });
  console.Register("debug_select", "debug_select Flashlight|Lantern|Candle|Revolver: bring it out, carried or not",
                   [&engine](const lb::Console::Words& args) { return Select(engine, args, false); });
}
