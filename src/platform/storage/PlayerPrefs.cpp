/*
 * Keeps a map of preferences in memory and mirrors it to one JSON object on disk. The public
 * functions lock the store's mutex and, apart from Load, SaveIfChanged and ReloadForTests, go
 * through Loaded(), which reads the file on first use. Setters and deletes change only the map and
 * raise `changed`; the disk is touched again when Save turns the whole map into a document. A file
 * that fails to load leaves the map empty and raises `unreadable`, which tells Save to move that
 * file away before writing.
 */
#include "platform/storage/PlayerPrefs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonFile.h"

namespace lb {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  // Not recursive: a function holding it must not call a public function of PlayerPrefs.
  std::mutex mutex;
  bool loaded = false;
  bool changed = false;     // values differ from the file since the last load or save
  bool unreadable = false;  // the file exists but could not be used; Save moves it aside first
  std::string folder;
  // Sorted by key, so the saved file is too; the transparent comparator lets a string_view be
  // looked up without building a string.
  std::map<std::string, Value, std::less<>> values;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Joins without a separator, so the folder must already end with one.
std::string FileIn(const std::string& folder) { return folder + PlayerPrefs::FileName; }
std::string SetAsideFileIn(const std::string& folder) { return FileIn(folder) + PlayerPrefs::SetAsideSuffix; }

// Reads one entry of the file into `out`; false when the JSON type is not one the store holds.
bool ToValue(const Json& j, Value& out) {
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // 2147483647 is kept, 2147483648 is refused.
  if (j.is_number_unsigned()) {  // read as signed, 2^64 - 1 would pass as -1
    const std::uint64_t v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    out = j.get<float>();
    return true;
  }
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  return false;
}

// Loads under the store's lock. A missing file is an empty store; a bad one logs one error.
bool LoadLocked(Store& s) {
  // Set before anything can fail, so a bad file is read and logged once and not again on each
  // access.
  s.loaded = true;
  s.changed = false;
  s.unreadable = false;
  s.values.clear();
  s.folder = AppFolders::dataPath();
  const std::string path = FileIn(s.folder);
  // Nothing there is an empty store; a folder, a pipe or a device there is an unreadable one.
  if (!FileSystem::Present(path)) return true;

  std::string text, error;
  Json document;
  if (!FileSystem::ReadAllText(path, text, error, JsonFile::MaxBytes) || !JsonFile::Parse(text, document, error)) {
    s.unreadable = true;
    Log::Error("Stored preferences " + path + " are unreadable, starting empty (the file is kept as " +
               PlayerPrefs::FileName + PlayerPrefs::SetAsideSuffix + " at the next save): " + error);
    return false;
  }
  if (!document.is_object()) {
    s.unreadable = true;
    Log::Error("Stored preferences " + path + " are unreadable, starting empty (the file is kept as " +
               PlayerPrefs::FileName + PlayerPrefs::SetAsideSuffix + " at the next save): expected an object, got " +
               std::string(document.type_name()));
    return false;
  }
  for (const auto& [key, entry] : document.items()) {
    Value value;
    if (ToValue(entry, value)) {
      s.values.insert_or_assign(key, std::move(value));
    } else {
      Log::Warning("Stored preference \"" + key + "\" in " + path + " skipped: a " + entry.type_name() +
                   " is not an integer, float or text");
    }
  }
  return true;
}

// The caller must hold the mutex; neither the check nor the load locks.
Store& Loaded() {
  Store& s = TheStore();
  if (!s.loaded) LoadLocked(s);
  return s;
}

template <class T, class D>
T GetAs(std::string_view key, D&& defaultValue) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    // No conversion between types: after SetInt("a", 1), GetFloat("a", 2.5f) finds an int and
    // returns 2.5.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
  }
  return T(std::forward<D>(defaultValue));
}

void SetValue(std::string_view key, Value value) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Loaded();
  // Raised after Loaded(), since a first load resets it. Setting an equal value counts as a change
  // too.
  s.changed = true;
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), std::move(value));
  } else {
    // Replaces the type along with the value, so a key set as int can become text.
    it->second = std::move(value);
  }
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetAs<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetAs<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return GetAs<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { SetValue(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetValue(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Loaded();
  if (auto it = s.values.find(key); it != s.values.end()) {
    s.values.erase(it);
    s.changed = true;
  }
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(TheStore().mutex);
  Loaded().values.clear();
  TheStore().changed = true;
}

bool PlayerPrefs::Save() {
  std::lock_guard lock(TheStore().mutex);
  Store& s = Loaded();
  Json document = Json::object();
  for (const auto& entry : s.values) {
    // Each value is written with its own JSON type: int 3 as 3, float 3 as 3.0, so that it loads
    // back as the same type.
    std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
  }
  std::string error;
  if (!FileSystem::CreateFolders(s.folder, error)) {
    Log::Error("Cannot save stored preferences: " + error);
    return false;
  }
  // The file that could not be read may hold values a later version or a person can still get
  // back: it is moved aside (over an older one) instead of being overwritten.
  const std::string path = FileIn(s.folder);
  if (s.unreadable && FileSystem::Present(path)) {
    const std::string aside = SetAsideFileIn(s.folder);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      Log::Error("Cannot save stored preferences: cannot move the unreadable " + path + " to " + aside + ": " +
                 std::strerror(errno));
      // `unreadable` is still set here, so the next Save tries the move again.
      return false;
    }
  }
  // Cleared once the bad file is out of the way and before the write. Left set, it would make a
  // later Save move a good file over the one set aside.
  s.unreadable = false;
  if (!JsonFile::Write(path, document, error)) {
    Log::Error("Cannot save stored preferences: " + error);
    // `changed` keeps its state, so SaveIfChanged will try again after a failed write.
    return false;
  }
  s.changed = false;
  return true;
}

bool PlayerPrefs::SaveIfChanged() {
  {
    // The lock ends with this block because Save takes the same mutex. A store that was never
    // loaded has nothing to write and is not loaded just to find out.
    std::lock_guard lock(TheStore().mutex);
    if (!TheStore().loaded || !TheStore().changed) return true;
  }
  return Save();
}

bool PlayerPrefs::Load() {
  std::lock_guard lock(TheStore().mutex);
  // Loads even when already loaded, dropping unsaved changes.
  return LoadLocked(TheStore());
}

void PlayerPrefs::ReloadForTests() {
  std::lock_guard lock(TheStore().mutex);
  Store& s = TheStore();
  // `changed` may stay set: SaveIfChanged tests `loaded` first, and the next load resets it.
  s.loaded = false;
  s.values.clear();
  s.folder.clear();
}

std::string PlayerPrefs::FilePath() {
  std::lock_guard lock(TheStore().mutex);
  return FileIn(Loaded().folder);
}

}  // namespace lb
