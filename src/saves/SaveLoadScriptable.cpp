/*
 * Builds the save settings in layers: built-in defaults, then the asset, then the config section,
 * and last a check of the key length. Trouble with the asset ends in plain defaults, while a bad
 * key only turns encryption off.
 */
#include "saves/SaveLoadScriptable.h"

#include "config/ConfigManager.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"

namespace Halvarn::JsonManager {
namespace {

bool KeyLengthFits(const std::string& key) { return key.size() == 16 || key.size() == 24 || key.size() == 32; }

void ApplyConfigOverrides(SaveLoadScriptable& s) {
  const auto* section = Halvarn::Configuration::ConfigManager::ConfigDictionary().Find("Save");
  if (!section) return;
  if (const std::string* text = section->Find("EnableEncryption")) {
    bool on = false;
    // Text that does not convert leaves the asset's value standing.
    if (Halvarn::Configuration::ConvertConfigValue(*text, on)) s.enableEncryption = on;
  }
  if (const std::string* text = section->Find("CipherKey")) s.cipherKey = *text;
}

}  // namespace

SaveLoadScriptable SaveLoadScriptable::Load() {
  SaveLoadScriptable s;
  lb::Json asset;
  std::string error;
  if (!lb::JsonFile::Read(lb::AssetPaths::Resolve(AssetName), asset, error)) {
    lb::Log::Error("Save settings: " + error + "; saves are written unencrypted");
    return s;
  }
  int folder = 1;
  if (!lb::ReadMember(asset, "enableEncryption", s.enableEncryption, error) ||
      !lb::ReadMember(asset, "filePath", folder, error) || !lb::ReadMember(asset, "cipherKey", s.cipherKey, error) ||
      folder < 0 || folder > 2) {
    lb::Log::Error("Save settings " + std::string(AssetName) + ": " + (error.empty() ? "bad filePath" : error) +
                   "; saves are written unencrypted");
    // A fresh object is returned because `s` may already hold members read before the failure,
    // such as enableEncryption. The config overrides are not applied on this way out.
    return SaveLoadScriptable{};
  }
  s.filePath = static_cast<FilePath>(folder);
  ApplyConfigOverrides(s);
  // Checked after the overrides, so a key from the config is measured too. With encryption off,
  // any length passes.
  if (s.enableEncryption && !KeyLengthFits(s.cipherKey)) {
    lb::Log::Error("Save settings: the cipher key is " + std::to_string(s.cipherKey.size()) +
                   " bytes, not 16, 24 or 32; saves are written unencrypted");
    s.enableEncryption = false;
  }
  return s;
}

}  // namespace Halvarn::JsonManager
