#include "content/MenuScenes.h"

#include <memory>
#include <string>

#include "persistence/ConfigHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"

namespace content {

void BuildMainMenu(lb::Engine& engine) {
  using namespace screenkit;
  // Back from a game the cursor may still be locked for mouse look: the menu is clicked.
  engine.Get<lb::Input>().SetCursorLockState(lb::CursorLockMode::None);
  engine.Get<lb::Input>().SetCursorVisible(true);
  lb::GameObject* config = engine.CreateGameObject("MenuConfig");
  config->AddComponent<ConfigHandler>();

  lb::GameObject* canvas = MakeCanvas(engine, "MainMenu", 0);
  MakePanel(engine, "Background", *canvas, lb::Color(0.02f, 0.02f, 0.04f, 1.0f));
  MakeLabel(engine, "Title", *canvas, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 120.0f}, "LAST BELL", 84);
  lb::Engine* e = &engine;
  MakeButton(engine, "NewGameButton", *canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 64.0f}, "New game", [e] {
    // The level is started through the loading scene, which reads these three preferences.
    lb::PlayerPrefs::SetString("LevelToLoad", "School");
    lb::PlayerPrefs::SetInt("LoadGame", 0);
    lb::PlayerPrefs::SetString("LoadSaveName", "");
    lb::PlayerPrefs::Save();
    e->scenes().LoadScene(1);
  });
  MakeButton(engine, "QuitButton", *canvas, {0.5f, 0.5f}, {0.0f, -90.0f}, {320.0f, 64.0f}, "Quit", [e] { e->Quit(); });
}

void BuildLoadingScene(lb::Engine& engine) {
  using namespace screenkit;
  lb::GameObject* canvas = MakeCanvas(engine, "LoadingScreen", 0);
  MakePanel(engine, "Background", *canvas, lb::Color::black());
  lb::Text* status =
      MakeLabel(engine, "Status", *canvas, {0.5f, 0.0f}, {0.0f, 80.0f}, {800.0f, 48.0f}, "Loading...", 30);
  auto* loader = canvas->AddComponent<LevelLoader>();
  loader->statusText = status;
}

}  // namespace content
