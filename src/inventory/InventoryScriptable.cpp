/*
 * Loads the item database from JSON, keeps its records numbered, and turns a record into the Item
 * used in play. LoadFile opens the document and Load walks its list, where ReadRecord fills one
 * ItemMapper through a RecordReader and Add appends it. A record's ID is its position in the list,
 * and combine rules refer to other records by that number. A fault therefore ends the list instead
 * of leaving a hole: Load keeps the good records before it, reports the first fault and returns
 * false.
 */
#include "inventory/InventoryScriptable.h"

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"

namespace {

// Reads the members of one record and remembers the first fault with its path.
class RecordReader {
 public:
  // The reader keeps references to the JSON object and the error string, so both must outlive it.
  // The error must be empty at the start, because a non-empty one turns the reads into no-ops.
  RecordReader(const lb::Json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  bool ok() const { return error_.empty(); }

  void Text(const char* key, std::string& out, bool required = false) {
    if (!ok()) return;
    // The optional read does not report an absent member, so a required one is tested for here.
    if (required && !Has(key)) return Fail(key, "missing");
    std::string why;
    if (!lb::ReadOptionalMember(object_, key, out, why)) return Fail(key, why);
    // The size is counted in bytes, so accented letters in UTF-8 use up more than one. The message
    // spells out the limit and has to change along with the constant.
    if (out.size() > InventoryScriptable::kMaxTextBytes) return Fail(key, "text longer than 4096 bytes");
  }
  void Number(const char* key, int& out, int lowest, int highest) {
    if (!ok()) return;
    std::string why;
    if (!lb::ReadOptionalMember(object_, key, out, why)) return Fail(key, why);
    // The value is already in out when the range test fails. That does no harm because Load throws
    // away the whole record after a fault.
    if (out < lowest || out > highest)
      Fail(key, std::to_string(out) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest));
  }
  void Number(const char* key, float& out, float lowest, float highest) {
    if (!ok()) return;
    std::string why;
    if (!lb::ReadOptionalMember(object_, key, out, why)) return Fail(key, why);
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(out >= lowest && out <= highest)) Fail(key, "value is outside the allowed range");
  }
  void Flag(const char* key, bool& out) {
    if (!ok()) return;
    std::string why;
    if (!lb::ReadOptionalMember(object_, key, out, why)) Fail(key, why);
  }
  void Type(const char* key, typeEnum& out) {
    std::string name;
    Text(key, name);
    // A missing or empty name leaves the record's default type in place; only an unknown name is a
    // fault.
    if (!ok() || name.empty()) return;
    if (!lb::EnumFromName(name, out)) Fail(key, "unknown item type \"" + name + "\"");
  }
  // The nested group `key` (optional), read by `read`.
  template <class F>
  void Group(const char* key, F&& read) {
    if (!ok() || !Has(key)) return;
    const lb::Json& group = object_.at(key);
    if (!group.is_object()) return Fail(key, "expected an object");
    // The inner reader shares the same error string, so a fault inside the group also stops the
    // outer reader. A soundVolume of 5 in the fourth record is reported as
    // "items[3].itemSounds.soundVolume: value is outside the allowed range".
    RecordReader inner(group, path_ + "." + key, error_);
    read(inner);
  }
  void Fail(const char* key, const std::string& why) {
    // Only the first fault is kept; later ones would often just follow from it.
    if (ok()) error_ = path_ + "." + key + ": " + why;
  }
  bool Has(const char* key) const { return object_.is_object() && object_.find(key) != object_.end(); }
  const lb::Json& At(const char* key) const { return object_.at(key); }
  const std::string& path() const { return path_; }

 private:
  const lb::Json& object_;
  std::string path_;
  std::string& error_;
};

// A coarse bound for IDs named in rules. The size of the list is not known while records are being
// read, so CheckReferences does the exact test afterwards.
constexpr int kMaxId = InventoryScriptable::kMaxItems;

// The error argument must be the string that r was built with: that is how a fault in one rule
// makes r.ok() false and ends the loop.
void ReadRules(RecordReader& r, std::vector<CombineSettings>& rules, std::string& error) {
  if (!r.ok() || !r.Has("combineSettings")) return;
  const lb::Json& list = r.At("combineSettings");
  if (!list.is_array()) return r.Fail("combineSettings", "expected a list");
  if (list.size() > static_cast<std::size_t>(InventoryScriptable::kMaxCombineRules))
    return r.Fail("combineSettings", "more than 16 rules");
  for (std::size_t i = 0; i < list.size() && r.ok(); ++i) {
    if (!list[i].is_object()) return r.Fail("combineSettings", "rule " + std::to_string(i) + " is not an object");
    RecordReader rule(list[i], r.path() + ".combineSettings[" + std::to_string(i) + "]", error);
    CombineSettings c;
    // IDs start at 0, so -1 names no record, and CheckReferences lets it pass.
    rule.Number("combineWithID", c.combineWithID, -1, kMaxId);
    rule.Number("resultCombineID", c.resultCombineID, -1, kMaxId);
    rule.Number("combineSwitcherID", c.combineSwitcherID, -1, 64);
    rules.push_back(c);
  }
}

// On false, m may be partly filled and must not be used.
bool ReadRecord(const lb::Json& json, const std::string& path, ItemMapper& m, std::string& error) {
  if (!json.is_object()) {
    error = path + ": expected an object";
    return false;
  }
  RecordReader r(json, path, error);
  r.Text("Title", m.Title, true);
  if (r.ok() && m.Title.empty()) r.Fail("Title", "empty");
  r.Text("Description", m.Description);
  r.Type("itemType", m.itemType);
  r.Text("itemSprite", m.itemSprite);
  r.Text("dropObject", m.dropObject);
  r.Text("packDropObject", m.packDropObject);
  r.Group("itemToggles", [&m](RecordReader& g) {
    auto& t = m.itemToggles;
    g.Flag("isStackable", t.isStackable);
    g.Flag("isUsable", t.isUsable);
    g.Flag("isCombinable", t.isCombinable);
    g.Flag("isDroppable", t.isDroppable);
    g.Flag("CombineGetItem", t.CombineGetItem);
    g.Flag("CombineNoRemove", t.CombineNoRemove);
    g.Flag("CombineGetSwItem", t.CombineGetSwItem);
    g.Flag("UseItemSwitcher", t.UseItemSwitcher);
  });
  r.Group("itemSounds", [&m](RecordReader& g) {
    g.Text("useSound", m.itemSounds.useSound);
    g.Text("combineSound", m.itemSounds.combineSound);
    g.Number("soundVolume", m.itemSounds.soundVolume, 0.0f, 4.0f);
  });
  r.Group("itemSettings", [&m](RecordReader& g) {
    g.Number("maxItemCount", m.itemSettings.maxItemCount, 0, 1000000);
    g.Number("useSwitcherID", m.itemSettings.useSwitcherID, -1, 64);
    g.Number("healAmount", m.itemSettings.healAmount, 0, 1000);
  });
  ReadRules(r, m.combineSettings, error);
  return r.ok();
}

// A rule naming an item past the end of the list would make every later look-up guess.
bool CheckReferences(const std::vector<ItemMapper>& records, std::size_t& bad, std::string& error) {
  const int count = static_cast<int>(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (const CombineSettings& c : records[i].combineSettings) {
      if (c.combineWithID >= count || c.resultCombineID >= count) {
        bad = i;
        error = "items[" + std::to_string(i) + "].combineSettings: names item " +
                std::to_string(std::max(c.combineWithID, c.resultCombineID)) + " of a database of " +
                std::to_string(count);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Overwrites whatever ID the record came with. The size before the push is the index the record is
// about to get.
void InventoryScriptable::Add(ItemMapper m) {
  m.ID = static_cast<int>(ItemDatabase.size());
  ItemDatabase.push_back(std::move(m));
}

// The records behind the removed one move down and are renumbered: after Remove(1) the record that
// had ID 2 has ID 1, so IDs held elsewhere must be looked up again.
bool InventoryScriptable::Remove(int id) {
  for (std::size_t i = 0; i < ItemDatabase.size(); ++i) {
    if (ItemDatabase[i].ID != id) continue;
    ItemDatabase.erase(ItemDatabase.begin() + static_cast<std::ptrdiff_t>(i));
    Reseed();
    return true;
  }
  return false;
}

void InventoryScriptable::Reseed() {
  for (std::size_t i = 0; i < ItemDatabase.size(); ++i) ItemDatabase[i].ID = static_cast<int>(i);
}

// Takes a position, not an ID, and does not renumber. Removing index 1 of four records leaves IDs
// 0, 2, 3, and Add would then hand out 3 a second time, so call Reseed before adding.
bool InventoryScriptable::RemoveAt(int index) {
  if (index < 0 || index >= static_cast<int>(ItemDatabase.size())) return false;
  ItemDatabase.erase(ItemDatabase.begin() + index);
  return true;
}

bool InventoryScriptable::RemoveAtReseed(int index) {
  if (!RemoveAt(index)) return false;
  Reseed();
  return true;
}

bool InventoryScriptable::Load(const lb::Json& json, std::string& error) {
  ItemDatabase.clear();
  error.clear();
  if (!json.is_object() || json.find("items") == json.end()) {
    error = "expected an object with a list \"items\"";
    return false;
  }
  const lb::Json& list = json.at("items");
  if (!list.is_array()) {
    error = "\"items\" is not a list";
    return false;
  }
  const std::size_t count = std::min(list.size(), static_cast<std::size_t>(kMaxItems));
  for (std::size_t i = 0; i < count; ++i) {
    ItemMapper m;
    // Stops at the first bad record. Skipping it would shift the IDs of the records after it, and
    // rules naming them would point at the wrong items.
    if (!ReadRecord(list[i], "items[" + std::to_string(i) + "]", m, error)) break;
    Add(std::move(m));
  }
  if (error.empty() && list.size() > count) error = "more than 1024 items; the rest are ignored";
  // Keep the list consistent: cut it before the first record that refers past its end.
  std::size_t bad = 0;
  std::string refError;
  // Repeated because a cut can invalidate rules that were fine before. With 5 records, if record 3
  // names item 9 the list is cut to 3; if record 1 names item 4, it is now past the end and the
  // list is cut to 1. It ends because bad lies inside the list, so each cut shortens it.
  while (!CheckReferences(ItemDatabase, bad, refError)) {
    // An earlier fault is kept, since a reference past the end may only be the result of the list
    // having stopped early.
    if (error.empty()) error = refError;
    ItemDatabase.resize(bad);
  }
  return error.empty();
}

// False does not mean empty: an unreadable file clears the database, but a fault in its contents
// leaves the records before it usable.
bool InventoryScriptable::LoadFile(const std::string& path) {
  lb::DataReader reader(path, "Item database");
  if (!reader.ok()) {
    ItemDatabase.clear();
    return false;  // the reader logs why
  }
  std::string error;
  if (!Load(reader.document(), error)) {
    reader.Root().Problem(error + " (" + std::to_string(ItemDatabase.size()) + " items kept)");
    return false;
  }
  return true;
}

// Loaded on the first call and kept until the program ends, so the reference stays valid and later
// edits to the file are not seen. The result of LoadFile is not passed on; after a failure callers
// get an empty or shortened database.
const InventoryScriptable& InventoryScriptable::Bundled() {
  static const InventoryScriptable database = [] {
    InventoryScriptable d;
    d.LoadFile(lb::AssetPaths::Resolve("items/items.json"));
    return d;
  }();
  return database;
}

// The ID comes from the argument, not from m.ID. The nested groups are flattened into one Item
// that owns copies of its texts and rules. A new member of the record has to be added both in
// ReadRecord and here, or it will not reach the game.
Item MakeItem(int itemId, const ItemMapper& m) {
  Item item;
  item.ID = itemId;
  item.Title = m.Title;
  item.Description = m.Description;
  item.itemType = m.itemType;
  item.itemSprite = m.itemSprite;
  item.dropObject = m.dropObject;
  item.packDropObject = m.packDropObject;
  item.isStackable = m.itemToggles.isStackable;
  item.isUsable = m.itemToggles.isUsable;
  item.isCombinable = m.itemToggles.isCombinable;
  item.isDroppable = m.itemToggles.isDroppable;
  item.combineGetItem = m.itemToggles.CombineGetItem;
  item.combineNoRemove = m.itemToggles.CombineNoRemove;
  item.combineGetSwItem = m.itemToggles.CombineGetSwItem;
  item.useItemSwitcher = m.itemToggles.UseItemSwitcher;
  item.useSound = m.itemSounds.useSound;
  item.combineSound = m.itemSounds.combineSound;
  item.soundVolume = m.itemSounds.soundVolume;
  item.maxItemCount = m.itemSettings.maxItemCount;
  item.useSwitcherID = m.itemSettings.useSwitcherID;
  item.healAmount = m.itemSettings.healAmount;
  item.combineSettings = m.combineSettings;
  return item;
}
