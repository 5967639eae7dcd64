/*
 * Picks the settings file when the object is created, then passes settings calls on to
 * ConfigManager, whose store is static and so shared by the handlers of a process. Awake settles
 * the folder first, then a checked file name, and only then lets ConfigManager read the file; the
 * two start-up flags are worked out from what was found. The spinner is separate from all this: a
 * coroutine that shows an object and hides it after a wait.
 */
#include "config/ConfigHandler.h"

#include "interfaces/GameManagerInterface.h"
#include "interfaces/PersistenceMessages.h"
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PlayerPrefs.h"

using Halvarn::Configuration::ConfigManager;

void ConfigHandler::Reflect(lb::ComponentTypeBuilder<ConfigHandler>& b) {
  b.Field("ConfigName", &ConfigHandler::ConfigName);
  b.Field("savePath", &ConfigHandler::savePath);
  b.Field("showDebug", &ConfigHandler::showDebug);
  b.Message(persistence_msg::ShowSpinner, &ConfigHandler::ShowSpinner);
}

void ConfigHandler::Awake() {
  // Folder and debug flag go in before SetFilename below, which builds the full path from the
  // folder and reads the file at once.
  ConfigManager::SetFilePath(savePath);
  ConfigManager::EnableDebugging(showDebug);
  const bool inLevel = gameObject().GetComponent<GameManagerInterface>() != nullptr;
  // The name becomes a path: only a plain file name inside the config folder is taken. The
  // preference is anyone's to edit, so a bad one is refused with one error and replaced.
  std::string why;
  // The authored name is checked before the stored one, because it is the fallback written into
  // the preference when the stored name is refused.
  if (!ConfigManager::IsPlainFileName(ConfigName, why)) {
    lb::Log::Error("Config Error: ConfigName is not a plain file name (" + why + "); GameConfig is used");
    ConfigName = "GameConfig";
  }
  if (inLevel && lb::PlayerPrefs::HasKey("GameConfig")) {
    const std::string stored = lb::PlayerPrefs::GetString("GameConfig");
    // A stored but empty name is passed over without an error, and ConfigName stays as it is.
    if (!stored.empty() && ConfigManager::IsPlainFileName(stored, why)) {
      ConfigName = stored;
    } else if (!stored.empty()) {
      lb::Log::Error("Config Error: the stored preference GameConfig is not a plain file name (" + why + "); " +
                     ConfigName + " is used");
      // Replaced, so the next save of the preferences does not write the bad name back.
      lb::PlayerPrefs::SetString("GameConfig", ConfigName);
    }
  }
  ConfigManager::SetFilename(ConfigName);
  const bool exists = lb::FileSystem::Exists(ConfigManager::fullPath());
  // Has to be read before the next line, which stores the key outside a level and would make each
  // start look like a later one.
  const bool freshFolder = !lb::PlayerPrefs::HasKey("GameConfig");
  if (!inLevel) lb::PlayerPrefs::SetString("GameConfig", ConfigName);
  // A file that exists leaves Error and firstStart false, even when ReadFile could not read it.
  if (exists) return;
  Error = true;
  firstStart = freshFolder;
  // Exists has already said no, so something present under this path is not a file that can be
  // read. This is tested first, since it deserves an error even on a first start.
  if (lb::FileSystem::Present(ConfigManager::fullPath())) {
    lb::Log::Error("Config Error: " + ConfigManager::fullPath() +
                   " is not a regular file (a folder, a pipe or a device); the defaults are used");
  } else if (firstStart) {
    lb::Log::Info("Config Error: " + ConfigName + " does not exist in the Data folder!");
  } else if (inLevel) {
    lb::Log::Error("Config Error: " + ConfigName + " does not exist in the Data folder!");
  } else {
    lb::Log::Warning("<color=yellow>Config Warning: " + ConfigName +
                     " does not exist in the Data folder! Config will be created automatically.</color>");
  }
}

bool ConfigHandler::ContainsSection(std::string_view section) const { return ConfigManager::ContainsSection(section); }
bool ConfigHandler::ContainsSectionKey(std::string_view section, std::string_view key) const {
  return ConfigManager::ContainsSectionKey(section, key);
}
std::optional<std::string> ConfigHandler::Deserialize(std::string_view section, std::string_view key) const {
  return ConfigManager::Deserialize(section, key);
}
std::optional<ConfigHandler::Section> ConfigHandler::DeserializeSection(std::string_view section) const {
  return ConfigManager::DeserializeSection(section);
}
void ConfigHandler::Serialize(std::string_view section, std::string_view key, std::string_view value) {
  ConfigManager::Serialize(section, key, value);
}
void ConfigHandler::Serialize(std::string_view section, const Section& values) {
  ConfigManager::Serialize(section, values);
}
void ConfigHandler::CreateSection(std::string_view section) { ConfigManager::CreateSection(section); }
void ConfigHandler::RemoveSectionKey(std::string_view section, std::string_view key) {
  ConfigManager::RemoveSectionKey(section, key);
}
void ConfigHandler::RemoveSection(std::string_view section) { ConfigManager::RemoveSection(section); }
bool ConfigHandler::ExistFile(const std::string& name) const { return ConfigManager::ExistFile(name); }
std::string ConfigHandler::GetKey(int index) const { return ConfigManager::GetKey(index); }
int ConfigHandler::GetKeysCount() const { return ConfigManager::GetKeysCount(); }
int ConfigHandler::GetKeysSectionCount(std::string_view section) const {
  return ConfigManager::GetSectionKeys(section);
}

void ConfigHandler::ShowSpinner(float seconds) {
  // Checked here as well as in the routine, so that no coroutine is started without a spinner.
  if (!Spinner) return;
  StartCoroutine(SpinnerRoutine(seconds));
}

lb::Routine ConfigHandler::SpinnerRoutine(float seconds) {
  if (Spinner) Spinner->SetActive(true);
  co_await lb::WaitForSecondsRealtime{seconds};
  // The link is tested again because it may have changed during the wait.
  if (Spinner) Spinner->SetActive(false);
}
