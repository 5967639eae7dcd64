/*
 * Shows the language list at start-up while no language is stored, and turns a choice into a
 * stored index followed by a scene reload.
 */
#include "options/LanguageMenu.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/FocusNavigator.h"

void LanguageMenu::Start() {
  engine().SetStateReporter(
      "language", [this] { return LocalizedText::Report(engine()); }, this);
  if (LanguageManager::HasStoredLanguage()) {
    if (panel) panel->SetActive(false);
  } else {
    Show();
  }
}

void LanguageMenu::Show() {
  if (!panel) return;
  panel->SetActive(true);
  if (navigator) {
    navigator->modal = panel.get();
    navigator->firstSelected = currentButton.get();
  }
}

void LanguageMenu::ChangeLanguage(int index) {
  LanguageManager::StoreLanguage(index);
  if (panel) panel->SetActive(false);
  lb::SceneManager& scenes = engine().scenes();
  // Must follow StoreLanguage, since labels made during the reload look up the language that is
  // stored by then.
  scenes.LoadScene(scenes.activeSceneName());
}
