#pragma once
// One entry of the main menu's saved-game list: the two texts it shows and the file it stands for.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SavedGame : public lb::Component {
  LB_COMPONENT(SavedGame)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SavedGame>& b);

  std::string sceneName;  // shown: the level's name
  std::string dateTime;   // shown: when it was saved
  std::string save;       // file name in the saves folder, e.g. "Save2.sav"
  std::string scene;      // the scene it loads
};
