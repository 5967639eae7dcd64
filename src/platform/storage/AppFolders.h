#pragma once
// Where the game keeps its files. The app data folder holds settings, preferences and saves; the
// documents folder is the user's own. On Linux both follow XDG with the product name
// ($XDG_DATA_HOME/LastBell, $XDG_DOCUMENTS_DIR/LastBell). `--data-dir DIR` or the environment
// variable LASTBELL_DATA_DIR moves both under DIR (documents into DIR/Documents), so tests and
// bots never touch a real home. Folder paths end with "/".
#include <string>

namespace lb {

class AppFolders {
 public:
  static constexpr const char* ProductName = "LastBell";

  // Empty text clears the override (back to LASTBELL_DATA_DIR or XDG).
  static void SetDataFolderOverride(const std::string& folder);
  static std::string dataPath();
  static std::string documentsPath();
  // Creates both folders when missing; false (and an error) when that is impossible. Also removes
  // stale temporary files of interrupted saves from them (FileSystem::RemoveStaleTempFiles):
  // call it at start-up, before anything is written.
  static bool EnsureExist();
};

}  // namespace lb
