#pragma once
// The save settings: encryption on or off, the folder and the cipher key. The authored values
// are in assets/saves/SaveLoadSettings.json; the settings file's [Save] section may override them
// ("EnableEncryption" "True", "CipherKey" "..."), so the key is a setting, never a literal here.
#include <string>

namespace Halvarn::JsonManager {

enum class FilePath { GameDataPath = 0, GameSavesPath = 1, DocumentsPath = 2 };

struct SaveLoadScriptable {
  bool enableEncryption = false;
  FilePath filePath = FilePath::GameSavesPath;
  std::string cipherKey;

  // The authored asset, then the settings file's [Save] overrides. A missing or broken asset
  // logs one error and leaves encryption off (a key that is not 16, 24 or 32 bytes, too).
  static SaveLoadScriptable Load();
  static constexpr const char* AssetName = "saves/SaveLoadSettings.json";
};

}  // namespace Halvarn::JsonManager
