#pragma once
// The main menu's saved-game list: one entry per full save ("Save?.sav": one character where the
// question mark is, so Save10.sav is not listed) in the order the folder lists them. A file that
// cannot be read or is damaged is left out with one error. The Load and Delete buttons are
// interactable exactly when an entry is selected; Load starts the level through the loading
// scene, Delete removes the file and lists the folder again.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "saves/SaveLoadScriptable.h"

namespace lb {
class Button;
class Text;
}  // namespace lb

class SavedGame;

class LoadManager : public lb::Component {
  LB_COMPONENT(LoadManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LoadManager>& b);

  Halvarn::JsonManager::SaveLoadScriptable SaveLoadSettings;  // loaded at start
  // Makes one entry object under the container showing the save's scene and date (the menu's look
  // and language); the list fills its SavedGame. Null return: not shown (more than fit).
  std::function<lb::GameObject*(lb::GameObject& container, int index, const std::string& scene,
                                const std::string& dateTime)>
      makeEntry;
  lb::Ref<lb::GameObject> SavedGameContent;
  lb::Ref<lb::Text> EmptyText;
  lb::Ref<lb::Button> loadButton;
  lb::Ref<lb::Button> deleteButton;

  std::string filepath;
  std::vector<std::string> fi;  // the save files found
  std::vector<lb::Ref<SavedGame>> saveCache;
  lb::Ref<SavedGame> save;  // the selected entry

  void Start() override;
  void Update() override;

  void Load();
  void Delete();
  void NewGame(const std::string& scene);
  void Deselect();
  void SelectSave(SavedGame* entry);
  // Stores the three preferences that make the level restore `entry` ("LoadGame" 1, its file and
  // its scene); Load and the menu's Continue both go through it.
  static void RememberSaveToLoad(const SavedGame& entry);

 private:
  void ListSaves();
};
