#pragma once
// The settings store: one INI-like text file of sections and quoted values, read into a
// two-level ordered map (section -> key -> text) that lives for the whole process.
//
// File format, one entry per line:
//     [Game]
//     Volume "0.5"
// An empty line separates sections when written and is ignored when read. A key line is the key,
// one space and the value in double quotes; a value never holds a double quote, and a line break
// inside a value is written as a space. Lines without a quote, with an empty key or value, or
// before any section header are skipped when read.
//
// Writes after a change run on a background writer: they never overlap, and each write stores the
// whole map as it stood when the write was requested, so the last request wins. All other calls
// are main-thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/input/KeyCode.h"

namespace Halvarn::Configuration {

// Which folder holds the config file (separate from the save store's folders).
enum class FilePath { GameDataPath = 0, DocumentsPath = 1 };

// An insertion-ordered map: sections and keys keep the order in which they first appeared (the
// file is written back in that order). Beyond LinearLimit entries a hash index finds a key in O(1)
// on average, so reading a file of n keys is O(n), not O(n^2). Erase is O(n). Keys must not be
// changed through the iterators (the index would no longer find them).
template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;
  static constexpr std::size_t LinearLimit = 8;

  V* Find(std::string_view key) {
    const std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
  }
  const V* Find(std::string_view key) const {
    const std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &entries_[i].second;
  }
  bool Contains(std::string_view key) const { return IndexOf(key) != npos; }
  // The value under `key`, appended (default-constructed) when missing.
  V& operator[](std::string_view key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(std::string(key), V{});
    Appended();
    return entries_.back().second;
  }
  bool Erase(std::string_view key) {
    const std::size_t i = IndexOf(key);
    if (i == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    Reindex();
    return true;
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    slots_.clear();
  }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  std::size_t IndexOf(std::string_view key) const {
    if (slots_.empty()) {
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
      return npos;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
      const std::uint32_t slot = slots_[s];
      if (slot == 0) return npos;
      if (entries_[slot - 1].first == key) return slot - 1;
    }
  }
  void Appended() {
    if (slots_.empty() ? entries_.size() > LinearLimit : entries_.size() * 2 > slots_.size())
      Reindex();
    else if (!slots_.empty())
      Place(entries_.size() - 1);
  }
  // No index for small maps; otherwise at least four slots per entry, grown when half full.
  void Reindex() {
    slots_.clear();
    if (entries_.size() <= LinearLimit) return;
    std::size_t slots = 16;
    while (slots < entries_.size() * 4) slots *= 2;
    slots_.assign(slots, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) Place(i);
  }
  void Place(std::size_t i) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Hash(entries_[i].first) & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    slots_[s] = static_cast<std::uint32_t>(i + 1);
  }

  std::vector<Entry> entries_;
  // Open addressing with linear probing: 0 is free, otherwise an entry's index + 1. Power of two.
  std::vector<std::uint32_t> slots_;
};

using Section = OrderedMap<std::string>;
using Sections = OrderedMap<Section>;

// What a config reader accepts: the game writes 17 key bindings in one section (218 bytes).
constexpr std::size_t MaxConfigBytes = 4u << 20;  // a bigger file is not read at all
constexpr int MaxConfigEntries = 100000;          // keys and section headers; lines after them are ignored

// Result of reading config text: what was kept and how many non-empty lines were malformed.
struct ParseReport {
  int entries = 0;
  int skippedLines = 0;
  std::vector<std::string> keys;  // every key kept, in reading order
  bool truncated = false;         // MaxConfigEntries was reached; the rest of the text was ignored
};

// The file's text for `sections`: `compact` leaves out the empty line between sections (the form
// used after a removal). Line breaks in values are written as single spaces in both forms.
std::string FormatConfig(const Sections& sections, bool compact);
// Reads `text` into `sections` (existing keys are overwritten, others kept).
ParseReport ParseConfig(std::string_view text, Sections& sections);

// Number formatting used for config values: the shortest text that reads back to the same value.
std::string FormatFloat(float value);
// "True" or "False".
std::string FormatBool(bool value);

class ConfigManager {
 public:
  ConfigManager() = delete;

  // --- folders and file ---
  static void SetFilePath(FilePath path);
  // Chooses the file (".cfg" appended when the name has no full stop), creates the folder when
  // missing and reads the file into the map. Without SetFilePath the data folder is used. A name
  // that IsPlainFileName refuses is an error: no file is chosen (changes stay in memory).
  static void SetFilename(const std::string& name);
  // A name that stays inside the config folder: 1 to MaxFileNameBytes bytes, no "/" or "\\", no
  // "..", no control characters (a NUL would cut the name short). `why` says what is wrong.
  static bool IsPlainFileName(std::string_view name, std::string& why);
  static constexpr std::size_t MaxFileNameBytes = 100;
  static std::string GetFolderPath(FilePath path);
  static std::string GetFilepathRoot(FilePath path);
  static std::string GetFileAndPath(FilePath path, const std::string& name);
  static std::string GetFileAndPathFolder(FilePath path, const std::string& folder, const std::string& name);
  static std::string CheckExtension(const std::string& name);
  static bool ExistFile(const std::string& name);
  static bool ExistFileWithPath(const std::string& folder, const std::string& name);
  static void RemoveFile(FilePath path, const std::string& name);
  static void DuplicateFile(FilePath path, const std::string& name, const std::string& copyName);
  static void EnableDebugging(bool enable);

  static const std::string& folderPath();
  static const std::string& fullPath();
  static bool enableDebug();

  // --- reads ---
  static bool ContainsSection(std::string_view section);
  static bool ContainsSectionKey(std::string_view section, std::string_view key);
  // Nothing when the section or key is missing (with debug on, a line says which).
  static std::optional<std::string> Deserialize(std::string_view section, std::string_view key);
  // Typed reads: the type's zero (false, 0, 0.0, KeyCode::None, default colour) when missing or when
  // the text does not convert.
  template <class T>
  static T Deserialize(std::string_view section, std::string_view key);
  static std::optional<Section> DeserializeSection(std::string_view section);
  static int GetSectionKeys(std::string_view section);
  static int GetKeysCount();
  // Empty text when out of range.
  static std::string GetKey(int index);

  // --- changes (each write goes to the background writer) ---
  static void Serialize(std::string_view section, std::string_view key, std::string_view value);
  static void Serialize(std::string_view section, const Section& values);
  static void CreateSection(std::string_view section);
  static void RemoveSectionKey(std::string_view section, std::string_view key);
  static void RemoveSection(std::string_view section);

  // Blocks until every requested write has reached the disk (shutdown, tests).
  static void WaitForWrites();
  // Number of file writes finished since start-up (tests check coalescing with it).
  static int CompletedWrites();
  // Forgets the map, the key cache and the chosen file (tests).
  static void Reset();

  // Raw access for the options screen and tests.
  static const Sections& ConfigDictionary();
  static const std::vector<std::string>& ConfigKeysCache();

 private:
  static void ReadFile();
  static void RequestWrite(bool compact);
};

// Text conversion used by the typed reads. Each returns false when `text` does not convert.
bool ConvertConfigValue(std::string_view text, bool& out);
bool ConvertConfigValue(std::string_view text, int& out);
bool ConvertConfigValue(std::string_view text, unsigned& out);
bool ConvertConfigValue(std::string_view text, std::int64_t& out);
bool ConvertConfigValue(std::string_view text, std::uint64_t& out);
bool ConvertConfigValue(std::string_view text, std::int16_t& out);
bool ConvertConfigValue(std::string_view text, std::int8_t& out);
bool ConvertConfigValue(std::string_view text, float& out);
bool ConvertConfigValue(std::string_view text, double& out);
bool ConvertConfigValue(std::string_view text, char& out);
bool ConvertConfigValue(std::string_view text, lb::KeyCode& out);
// "#RRGGBB" or "#RRGGBBAA".
bool ConvertConfigValue(std::string_view text, lb::Color& out);

template <class T>
T ConfigManager::Deserialize(std::string_view section, std::string_view key) {
  T value{};
  if (auto text = Deserialize(section, key)) {
    if (!ConvertConfigValue(*text, value)) value = T{};
  }
  return value;
}

}  // namespace Halvarn::Configuration
