#pragma once
// The item database: the ordered list of authored item records ("assets/items/items.json"). A
// record's position is its item ID. The file is a modder's input like any other: a missing,
// corrupt, oversized or partly wrong file is reported with one error naming where, and the
// database keeps every record read before the fault (an empty one when nothing could be read), so
// IDs stay dense and never point past the list.
#include <string>
#include <vector>

#include "interfaces/Item.h"
#include "platform/storage/Json.h"

// One authored record, grouped as the file groups it.
struct ItemMapper {
  struct Booleans {
    bool isStackable = false, isUsable = false, isCombinable = false, isDroppable = false;
    bool CombineGetItem = false, CombineNoRemove = false, CombineGetSwItem = false, UseItemSwitcher = false;
  };
  struct Sounds {
    std::string useSound, combineSound;  // recipe clip names, empty for none
    float soundVolume = 1.0f;
  };
  struct Settings {
    int maxItemCount = 0;    // 0: no limit
    int useSwitcherID = -1;  // held item it stands for, -1 for none
    int healAmount = 0;
  };

  std::string Title;
  int ID = -1;  // kept equal to the record's index (see Reseed); -1 once removed
  std::string Description;
  typeEnum itemType = typeEnum::Normal;
  std::string itemSprite, dropObject, packDropObject;
  Booleans itemToggles;
  Sounds itemSounds;
  Settings itemSettings;
  std::vector<CombineSettings> combineSettings;
};

class InventoryScriptable {
 public:
  // A database beyond this many records, or a record with more rules than this, is refused at that
  // record (the real one has two dozen items and one rule each).
  static constexpr int kMaxItems = 1024;
  static constexpr int kMaxCombineRules = 16;
  static constexpr std::size_t kMaxTextBytes = 4096;  // any one title, description or name

  std::vector<ItemMapper> ItemDatabase;

  // --- maintenance (authoring) ---
  // Appends `m` with ID = its index.
  void Add(ItemMapper m);
  // Removes the first record whose ID is `id` and renumbers the rest; false when none has it.
  bool Remove(int id);
  // ID = index for every record.
  void Reseed();
  // Removes the record at `index` without renumbering (IDs stay stale until Reseed); false when
  // out of range.
  bool RemoveAt(int index);
  bool RemoveAtReseed(int index);

  // --- reading ---
  // Reads {"items": [record, ...]}. Returns false with `error` naming the first fault; the records
  // before it are kept. Cross-references (combine rules, useSwitcherID) must point inside the list
  // or at -1, else the record is refused.
  bool Load(const lb::Json& json, std::string& error);
  // Reads the file; on any fault logs one error "Item database <path>: <what>" and keeps what
  // could be read. Returns whether the whole file was read.
  bool LoadFile(const std::string& path);
  // The bundled database (assets/items/items.json), read once per process and copied out.
  static const InventoryScriptable& Bundled();
};

// The run-time record of `mapper`, with ID = `itemId`.
Item MakeItem(int itemId, const ItemMapper& mapper);
