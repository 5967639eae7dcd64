// The item database reader, as a modder's items.json reaches it: JSON text, then the records'
// checks. Any bytes end in a database or an error naming where; what is kept is always consistent:
// IDs equal their index, the list and every text keep to the limits, and every cross-reference
// points inside the list or at -1.
#include <cstdint>
#include <string>
#include <string_view>

#include "inventory/InventoryScriptable.h"
#include "platform/storage/JsonFile.h"

namespace {

bool InList(int id, std::size_t size) { return id == -1 || (id >= 0 && static_cast<std::size_t>(id) < size); }

bool Short(const std::string& text) { return text.size() <= InventoryScriptable::kMaxTextBytes; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lb::Json json;
  std::string error;
  if (!lb::JsonFile::Parse(text, json, error)) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  InventoryScriptable database;
  if (!database.Load(json, error) && error.empty()) __builtin_trap();
  const auto& list = database.ItemDatabase;
  if (list.size() > static_cast<std::size_t>(InventoryScriptable::kMaxItems)) __builtin_trap();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ItemMapper& m = list[i];
    if (m.ID != static_cast<int>(i)) __builtin_trap();
    if (!Short(m.Title) || !Short(m.Description) || !Short(m.itemSprite) || !Short(m.dropObject) ||
        !Short(m.packDropObject))
      __builtin_trap();
    if (m.combineSettings.size() > static_cast<std::size_t>(InventoryScriptable::kMaxCombineRules)) __builtin_trap();
    for (const CombineSettings& rule : m.combineSettings)
      if (!InList(rule.combineWithID, list.size()) || !InList(rule.resultCombineID, list.size())) __builtin_trap();
    // The run-time record is made from any kept record without surprises.
    if (MakeItem(static_cast<int>(i), m).ID != static_cast<int>(i)) __builtin_trap();
  }
  return 0;
}
