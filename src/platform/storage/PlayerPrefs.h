#pragma once
// Stored preferences: a process-wide store of integer, float and text values by key that survives
// restarts (scene hand-over, language, look sensitivity, the config file name).
//
// The store is read from "prefs.json" in the app data folder on first use (or by Load) and is
// written only by Save, atomically. A missing file starts empty without a word; an unreadable or
// corrupt file logs one error and starts empty, and stays on disk untouched until the next Save,
// which first moves it to "prefs.json.bad" (replacing an older one) so that nothing is lost.
// Entries of a type the store does not hold (an integer beyond int, an array) are skipped with a
// warning each; numbers beyond the float range read as the nearest float.
//
// Each key holds one value of one type; a Get of another type, or of a missing key, returns the
// default. All functions are safe to call from any thread.
#include <string>
#include <string_view>

namespace lb {

class PlayerPrefs {
 public:
  static constexpr const char* FileName = "prefs.json";
  // Appended to FileName for the unreadable file a save moved aside.
  static constexpr const char* SetAsideSuffix = ".bad";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every value to the file (creating the data folder when needed). False and an error in
  // the log when the file cannot be written, or an unreadable file cannot be moved aside; the
  // values stay in memory.
  static bool Save();
  // Saves only when a value was set or deleted since the last load or save (a run's normal end:
  // a damaged file nobody changed stays as it is).
  static bool SaveIfChanged();
  // Replaces the values in memory by the file's (the data folder is looked up again). False when
  // the file exists but cannot be used; the store is then empty.
  static bool Load();
  // Forgets the values in memory without saving; the next use loads from the data folder as it is
  // then (tests point it at a scratch folder with AppFolders::SetDataFolderOverride first).
  static void ReloadForTests();
  // The file the store reads and writes: the data folder as of the last load, plus FileName.
  static std::string FilePath();
};

}  // namespace lb
