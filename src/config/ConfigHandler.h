#pragma once
// The scene's access point to the settings store. At creation it chooses the folder and file
// name, reads the file, and remembers in `Error` whether the file was missing; every other call
// forwards to Halvarn::Configuration::ConfigManager.
//
// In a level (the game manager on the same object) the file name comes from the preference
// "GameConfig" when it is set and is a plain file name (ConfigManager::IsPlainFileName; otherwise
// one error, ConfigName is used and replaces the bad preference, so it is never saved back), and a
// missing file is logged as an error. Elsewhere (the main menu) the name is stored in that
// preference and a missing file is a warning: it is created by the first write. A file that exists but cannot be read,
// or holds malformed lines, is logged once as an error; whatever valid entries it has are kept and everything else
// stays at defaults.
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigManager.h"
#include "platform/core/GameObject.h"

class ConfigHandler : public lb::Component {
  LB_COMPONENT(ConfigHandler)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ConfigHandler>& b);

  using FilePath = Halvarn::Configuration::FilePath;
  using Section = Halvarn::Configuration::Section;

  std::string ConfigName = "GameConfig";
  FilePath savePath = FilePath::GameDataPath;
  bool showDebug = false;
  lb::Ref<lb::GameObject> Spinner;  // optional busy indicator
  bool Error = false;               // the file did not exist at creation
  // A fresh data folder: no config file and no stored preferences yet. Its absence is then normal
  // and is told at info level; on a later start it is an error (in a level) or a warning.
  bool firstStart = false;

  bool ContainsSection(std::string_view section) const;
  bool ContainsSectionKey(std::string_view section, std::string_view key) const;
  std::optional<std::string> Deserialize(std::string_view section, std::string_view key) const;
  template <class T>
  T Deserialize(std::string_view section, std::string_view key) const {
    return Halvarn::Configuration::ConfigManager::Deserialize<T>(section, key);
  }
  std::optional<Section> DeserializeSection(std::string_view section) const;
  void Serialize(std::string_view section, std::string_view key, std::string_view value);
  void Serialize(std::string_view section, const Section& values);
  void CreateSection(std::string_view section);
  void RemoveSectionKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);
  bool ExistFile(const std::string& name) const;
  std::string GetKey(int index) const;
  int GetKeysCount() const;
  int GetKeysSectionCount(std::string_view section) const;
  // Shows the spinner for `seconds` of real time (no-op without one).
  void ShowSpinner(float seconds);

  void Awake() override;

 private:
  lb::Routine SpinnerRoutine(float seconds);
};
