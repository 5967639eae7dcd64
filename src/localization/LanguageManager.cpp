/*
 * Keeps one process-wide record of the language in force and the tables read so far, and answers
 * lookups from it. Use selects a language: on first demand it reads the table through ParseTable,
 * caches it and then makes it current. The lookups go through CurrentTable, which is null for
 * English, so Text and RoomSign then hand back the English they were given. StoreLanguage only
 * writes the preference; the language in force changes when Use or UseStored is called.
 */
#include "localization/LanguageManager.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

struct Language {
  std::string_view code;
  std::string_view name;
};
// A row's position is the language index, and StoreLanguage saves that number. A new language
// therefore belongs at the end: a row inserted before "pl" would give players with a stored 4 a
// different language.
constexpr std::array<Language, 5> kLanguages = {{
    {"en", "English"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"pl", "Polski"},
}};

// Both maps are keyed by language index, and English has no entry in either. In failed only the
// presence of a key counts.
struct State {
  std::string folder;  // empty: the asset folder's "languages"
  int current = 0;
  std::map<int, LanguageManager::Table> tables;
  std::map<int, bool> failed;
};

// A function-local static is built on the first call, so it does not depend on the order in which
// other files' globals are set up.
State& state() {
  static State s;
  return s;
}

// The pointer leads into the tables map and stays valid until Reset clears it, so callers use it
// at once and do not keep it.
const LanguageManager::Table* CurrentTable() {
  State& s = state();
  if (s.current == 0) return nullptr;
  auto it = s.tables.find(s.current);
  return it == s.tables.end() ? nullptr : &it->second;
}

// The index is not checked here; Use has already done so. A folder given as "lang" or "lang/"
// leads to the same "lang/de.json" for index 1.
std::string TablePath(int index) {
  const std::string file = std::string(kLanguages[static_cast<std::size_t>(index)].code) + ".json";
  const std::string& folder = state().folder;
  if (folder.empty()) return lb::AssetPaths::Resolve("languages/" + file);
  return folder + (folder.back() == '/' ? "" : "/") + file;
}

// A member that maps names to texts ("strings", "roomSigns"); every entry must be text.
void ReadStringMap(const lb::DataNode& root, const char* member, std::unordered_map<std::string, std::string>& out) {
  const lb::DataNode map = root.Object(member);
  if (map.size() > LanguageManager::kMaxStrings) {
    map.Problem("holds " + std::to_string(map.size()) + " entries, more than " +
                std::to_string(LanguageManager::kMaxStrings));
    return;
  }
  // The IsObject test stops the loop before entry.key() is called, which is valid only for an
  // object's members.
  for (auto entry = map.json().begin(); map.IsObject() && entry != map.json().end(); ++entry)
    out[entry.key()] = map.Text(entry.key(), "", lb::DataNode::Need::Required, LanguageManager::kMaxStringBytes);
}

}  // namespace

int LanguageManager::LanguageCount() { return static_cast<int>(kLanguages.size()); }

std::string_view LanguageManager::Code(int index) {
  return index >= 0 && index < LanguageCount() ? kLanguages[static_cast<std::size_t>(index)].code : "en";
}

std::string_view LanguageManager::NativeName(int index) {
  return index >= 0 && index < LanguageCount() ? kLanguages[static_cast<std::size_t>(index)].name : "English";
}

int LanguageManager::StoredLanguage() {
  const int stored = lb::PlayerPrefs::GetInt(kPreference, 0);
  return stored >= 0 && stored < LanguageCount() ? stored : 0;
}

bool LanguageManager::HasStoredLanguage() { return lb::PlayerPrefs::HasKey(kPreference); }

void LanguageManager::StoreLanguage(int index) {
  lb::PlayerPrefs::SetInt(kPreference, index >= 0 && index < LanguageCount() ? index : 0);
  lb::PlayerPrefs::Save();
}

// A problem does not stop the reading: the reader gathers them, and the report taken at the end
// decides. An empty report means the table is good; otherwise the partly filled table is dropped.
std::optional<LanguageManager::Table> LanguageManager::ParseTable(const std::string& path, std::string& error) {
  lb::DataReader reader(path, {}, kMaxFileBytes);
  const lb::DataNode root = reader.Root();
  Table table;
  if (reader.ok()) {
    if (!root.IsObject()) root.Problem(lb::DataNode::Expected("an object", root.json()));
    table.languageName = root.Text("languageName", "", lb::DataNode::Need::Required, 64, true);
    table.subtitleFont = root.Text("subtitleFont", "", lb::DataNode::Need::Optional, 256);
    if (root.IsObject() && !root.Has("strings")) root.Problem("strings", "missing");
    ReadStringMap(root, "strings", table.strings);
    ReadStringMap(root, "roomSigns", table.roomSigns);
    const std::size_t lines = root.Elements("dialogues", [&](const lb::DataNode& line) {
      // Lines past the limit are not stored but still count, so 2001 lines leave 2000 in the table
      // and make the check below reject it.
      if (table.dialogues.size() < kMaxStrings) table.dialogues.push_back(line.AsText("", kMaxStringBytes));
    });
    if (lines > kMaxStrings) root.Problem("dialogues", "more than " + std::to_string(kMaxStrings) + " lines");
  }
  error = reader.TakeReport();
  if (!error.empty()) return std::nullopt;
  return table;
}

bool LanguageManager::Use(int index) {
  State& s = state();
  // Index 0 is a valid choice that needs no table, so it succeeds; any other index outside the
  // list also selects English but returns false.
  if (index <= 0 || index >= LanguageCount()) {
    s.current = 0;
    return index == 0;
  }
  if (s.tables.count(index)) {
    s.current = index;
    return true;
  }
  // English is set before the read, so both failing exits below leave it in force instead of the
  // previous language.
  s.current = 0;
  // A table that failed once is neither read nor logged again until Reset.
  if (s.failed.count(index)) return false;
  std::string error;
  std::optional<Table> table = ParseTable(TablePath(index), error);
  if (!table) {
    s.failed[index] = true;
    lb::Log::Error("Language Error: the " + std::string(NativeName(index)) + " table cannot be used (" + error +
                   "); the game stays in English");
    return false;
  }
  s.tables[index] = std::move(*table);
  s.current = index;
  return true;
}

bool LanguageManager::UseStored() { return Use(StoredLanguage()); }
int LanguageManager::current() { return state().current; }

std::string LanguageManager::Text(std::string_view key, std::string_view english) {
  if (const Table* t = CurrentTable()) {
    if (auto it = t->strings.find(std::string(key)); it != t->strings.end()) return it->second;
  }
  return std::string(english);
}

std::string LanguageManager::RoomSign(std::string_view english) {
  if (const Table* t = CurrentTable()) {
    if (auto it = t->roomSigns.find(std::string(english)); it != t->roomSigns.end()) return it->second;
  }
  return std::string(english);
}

std::optional<std::string> LanguageManager::Dialogue(int index) {
  const Table* t = CurrentTable();
  // The null test must come first, since English has no table to measure.
  if (!t || index < 0 || index >= static_cast<int>(t->dialogues.size())) return std::nullopt;
  return t->dialogues[static_cast<std::size_t>(index)];
}

std::string LanguageManager::SubtitleFont() {
  const Table* t = CurrentTable();
  return t ? t->subtitleFont : std::string();
}

void LanguageManager::SetFolder(const std::string& folder) {
  // Loaded tables and remembered failures belong to the old folder, so they go before the new one
  // is set.
  Reset();
  state().folder = folder;
}

// The folder is kept, so later reads still come from the place SetFolder chose.
void LanguageManager::Reset() {
  State& s = state();
  s.current = 0;
  s.tables.clear();
  s.failed.clear();
}
