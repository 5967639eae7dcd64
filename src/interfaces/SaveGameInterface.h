#pragma once
// The save coordinator as the game manager sees it: whether levels hand data over to the next
// one, and the name of the save a retry reloads. The coordinator derives from this and attaches
// itself to GameManagerInterface::saveHandler in its creation step.
#include <string>

#include "platform/core/Component.h"

class SaveGameInterface : public lb::Component {
 public:
  bool dataBetweenScenes = false;
  std::string lastSave;
};
