/*
 * Starts the loading scene, quits the game, and picks the newest save among the entries of the
 * saved-game list by asking the disk for each file's time. Update repeats that search every frame
 * to switch Continue on or off, and ContinueGame searches afresh at the press, so a file gone in
 * between is noticed.
 */
#include "saves/MainMenuManager.h"

#include <filesystem>

#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Button.h"
#include "saves/LoadManager.h"
#include "saves/SavedGame.h"

void MainMenuManager::Reflect(lb::ComponentTypeBuilder<MainMenuManager>& b) {
  b.Field("loadingPage", &MainMenuManager::loadingPage);
  b.Field("continueButton", &MainMenuManager::continueButton);
}

void MainMenuManager::Update() {
  // The list is rebuilt after a Delete: Continue follows it on the next frame.
  if (continueButton) continueButton->interactable = NewestSave() != nullptr;
}

SavedGame* MainMenuManager::NewestSave() const {
  if (!saves) return nullptr;
  SavedGame* newest = nullptr;
  std::filesystem::file_time_type newestTime{};
  for (const lb::Ref<SavedGame>& entry : saves->saveCache) {
    if (!entry) continue;
    std::error_code ec;
    const auto when = std::filesystem::last_write_time(saves->filepath + entry->save, ec);
    if (ec) continue;  // deleted from outside since it was listed
    // The first file with a readable time is taken whatever that time is; after that, >= lets the
    // later entry win when two files share one time.
    if (!newest || when >= newestTime) {
      newest = entry.get();
      newestTime = when;
    }
  }
  return newest;
}

void MainMenuManager::StartGame() {
  lb::Ads& ads = engine().Get<lb::Ads>();
  ads.HideBanner();
  ads.ShowBreakAd();
  if (loadingPage) loadingPage->SetActive(true);
  engine().scenes().LoadScene(1);
}

void MainMenuManager::ContinueGame() {
  const SavedGame* newest = NewestSave();
  if (!newest) {
    lb::Log::Warning("Continue: there is no save to continue");
    return;
  }
  LoadManager::RememberSaveToLoad(*newest);
  StartGame();
}

void MainMenuManager::ExitGame() { engine().Quit(); }
