#pragma once
// The main menu's start and exit buttons. StartGame opens the loading scene with the preferences
// as they stand ("LevelToLoad", "LoadGame", "LoadSaveName"): it sets none of them, so the level
// and the save are the last ones stored. ContinueGame first points them at the newest save the
// list shows. Both hide the banner, show an ad break (an interstitial when one is ready, else the
// platform's own) and the loading page before the scene changes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LoadManager;
class SavedGame;

namespace lb {
class Button;
}

class MainMenuManager : public lb::Component {
  LB_COMPONENT(MainMenuManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<MainMenuManager>& b);

  lb::Ref<lb::GameObject> loadingPage;  // optional: shown while the loading scene is opened
  lb::Ref<LoadManager> saves;           // the saved-game list Continue reads (optional)
  lb::Ref<lb::Button> continueButton;   // optional: interactable while the list has a save

  void Update() override;

  void StartGame();
  // The newest listed save (by the file's time), through StartGame; nothing without one.
  void ContinueGame();
  void ExitGame();
  void OpenCredits() {}

  // The entry of the newest save file among the list's entries; null when the list is empty.
  SavedGame* NewestSave() const;
};
