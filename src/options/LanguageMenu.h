#pragma once
// The main menu's language list. It is shown over the menu on the very first launch (no stored
// "Language" yet) and from the menu's Language button; choosing a language stores it and builds
// the menu anew in it. Reports the language and the menu's localized labels as the dump's
// "language" member.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace lb {
class FocusNavigator;
}

class LanguageMenu : public lb::Component {
  LB_COMPONENT(LanguageMenu)

 public:
  lb::Ref<lb::GameObject> panel;          // the list; hidden once a language is chosen
  lb::Ref<lb::GameObject> currentButton;  // the button of the language in force, focused first
  // The menu's focus navigator (optional): held to the list while it is shown.
  lb::Ref<lb::FocusNavigator> navigator;

  // Stores "Language" = `index` (0 English .. LanguageManager::LanguageCount() - 1) and reloads the
  // main menu, whose labels are then built in that language.
  void ChangeLanguage(int index);
  void Show();

  void Start() override;
};
