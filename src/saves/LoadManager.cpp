/*
 * Runs the list of saved games: it shows the readable saves, follows which one is selected, and
 * loads or deletes it. Start applies the store settings and fills the list, then Update turns the
 * event system's selection into `save`, which Load and Delete act on. The choice reaches the next
 * scene through preferences, written before scene 1 is loaded.
 */
#include "saves/LoadManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Text.h"
#include "saves/JsonManager.h"
#include "saves/SaveCommands.h"
#include "saves/SaveDocumentCheck.h"
#include "saves/SaveFileIO.h"
#include "saves/SaveGameHandler.h"
#include "saves/SavedGame.h"

using Halvarn::JsonManager::JsonManager;

void LoadManager::Reflect(lb::ComponentTypeBuilder<LoadManager>& b) {
  b.Field("SavedGameContent", &LoadManager::SavedGameContent);
  b.Field("EmptyText", &LoadManager::EmptyText);
  b.Field("loadButton", &LoadManager::loadButton);
  b.Field("deleteButton", &LoadManager::deleteButton);
}

void LoadManager::Start() {
  SaveLoadSettings = Halvarn::JsonManager::SaveLoadScriptable::Load();
  // Has to come before ListSaves, which takes its folder from the store.
  JsonManager::Settings(SaveLoadSettings, false);
  engine().time().timeScale = 1.0f;
  // The listeners hold a reference they can test, so a click after this component is gone does
  // nothing.
  lb::Ref<LoadManager> self(this);
  if (loadButton)
    loadButton->onClick.AddListener([self] {
      if (self) self->Load();
    });
  if (deleteButton)
    deleteButton->onClick.AddListener([self] {
      if (self) self->Delete();
    });
  saves::RegisterSaveCommands(engine());
  ListSaves();
}

void LoadManager::ListSaves() {
  filepath = JsonManager::GetCurrentPath();
  // No folder yet (a first start), no files, or only damaged ones: the list says it is empty.
  if (EmptyText) EmptyText->gameObject().SetActive(true);
  if (!lb::FileSystem::FolderExists(filepath)) return;
  fi = lb::FileSystem::List(filepath, SaveGameHandler::SavePattern);
  if (fi.empty() || !SavedGameContent) return;
  int shown = 0;
  for (const std::string& name : fi) {
    saves::SaveReadResult read =
        saves::ReadSaveFile(filepath + name, SaveLoadSettings.enableEncryption, SaveLoadSettings.cipherKey);
    // The document is checked only if the file could be read; either failure leaves its reason in
    // read.error for the log.
    if (!read.ok || !saves::CheckFullSave(read.document, read.error)) {
      lb::Log::Error("Save " + name + " is damaged and is not listed: " + read.error);
      continue;
    }
    const std::string scene = read.document["scene"].get<std::string>();
    const std::string date = read.document["dateTime"].get<std::string>();
    // `shown` counts listed entries, not files, so a damaged file leaves no gap: with the second
    // of three damaged, the others get 0 and 1.
    lb::GameObject* object = makeEntry ? makeEntry(*SavedGameContent, shown, scene, date)
                                       : engine().CreateGameObject(name, &SavedGameContent->transform());
    if (!object) continue;
    auto* entry = object->AddComponent<SavedGame>();
    entry->sceneName = scene;
    entry->dateTime = date;
    // The file name without its folder; Delete puts `filepath` in front of it.
    entry->save = name;
    entry->scene = scene;
    saveCache.emplace_back(entry);
    ++shown;
  }
  if (EmptyText) EmptyText->gameObject().SetActive(shown == 0);
}

void LoadManager::Update() {
  const bool selected = static_cast<bool>(save);
  if (loadButton) loadButton->interactable = selected;
  if (deleteButton) deleteButton->interactable = selected;
  lb::GameObject* current = engine().Get<lb::EventSystem>().currentSelectedGameObject();
  if (!current) {
    save = nullptr;
    return;
  }
  // Selecting an object without a SavedGame, such as the load button, keeps the earlier choice, so
  // the click still has a save to act on.
  if (auto* entry = current->GetComponent<SavedGame>()) save = entry;
}

void LoadManager::SelectSave(SavedGame* entry) {
  save = entry;
  // The event system must agree with `save`, or the next Update would replace or clear it.
  engine().Get<lb::EventSystem>().SetSelectedGameObject(entry ? &entry->gameObject() : nullptr);
}

void LoadManager::Deselect() { SelectSave(nullptr); }

void LoadManager::Load() {
  if (!save) return;
  RememberSaveToLoad(*save);
  engine().scenes().LoadScene(1);
}

void LoadManager::RememberSaveToLoad(const SavedGame& entry) {
  lb::PlayerPrefs::SetInt("LoadGame", 1);
  lb::PlayerPrefs::SetString("LoadSaveName", entry.save);
  lb::PlayerPrefs::SetString("LevelToLoad", entry.scene);
  lb::PlayerPrefs::Save();
}

void LoadManager::NewGame(const std::string& scene) {
  lb::PlayerPrefs::SetInt("LoadGame", 0);
  // LoadSaveName may still hold an earlier choice; LoadGame at 0 is what marks a new game.
  lb::PlayerPrefs::SetString("LevelToLoad", scene);
  lb::PlayerPrefs::Save();
  engine().scenes().LoadScene(1);
}

void LoadManager::Delete() {
  if (!save) return;
  lb::FileSystem::Delete(filepath + save->save);
  if (SavedGameContent) {
    for (lb::Transform* child : SavedGameContent->transform().children()) engine().Destroy(&child->gameObject());
  }
  // ListSaves appends to the cache, so the old entries have to be dropped first.
  saveCache.clear();
  save = nullptr;
  // The entries go at the end of the frame; the new ones are made under the same container now.
  ListSaves();
}
