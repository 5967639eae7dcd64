#include "game/GameManagerRig.h"

#include "game/Drevn_GameManager.h"
#include "game/GameScreens.h"
#include "persistence/ConfigHandler.h"
#include "platform/core/Engine.h"
#include "world/Electricity.h"

lb::GameObject* CreateGameManagerObject(lb::Engine& engine) {
  lb::GameObject* object = engine.CreateGameObject("GAMEMANAGER");
  auto* manager = object->AddComponent<Drevn_GameManager>();
  object->AddComponent<ConfigHandler>();
  object->AddComponent<Electricity>();  // the building's power, off at start
  manager->m_sceneLoader = "Loading";
  manager->reallyPause = true;  // the pause menu stops the game clock
  manager->saveFadeSpeed = 3.0f;
  gameflow::BuildGameScreens(engine, *object, *manager);
  return object;
}
