#include "content/MenuScenes.h"

#include <memory>
#include <string>

#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "content/SavedGamesMenu.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "options/AudioVolumeController.h"
#include "options/LanguageMenu.h"
#include "options/OptionsScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Text.h"
#include "uikit/LevelLoader.h"
#include "uikit/ScreenKit.h"

namespace content {
namespace {
using namespace screenkit;

lb::Button* MenuButton(lb::Engine& engine, lb::GameObject& canvas, const char* name, float y, const char* english,
                       const char* key, std::function<void()> onClick) {
  lb::Button* button =
      MakeButton(engine, name, canvas, {0.5f, 0.5f}, {0.0f, y}, {340.0f, 58.0f}, english, std::move(onClick));
  Localize(ButtonText(button), key);
  return button;
}

// The atmosphere behind the title: a soft shaft of dim light in a dark hall, falling on a black
// floor, and a few scratches as on an old blackboard. The soft edges are stacked faint layers.
void BuildBackdrop(lb::Engine& engine, lb::GameObject& canvas) {
  MakePanel(engine, "Background", canvas, lb::Color(0.015f, 0.013f, 0.015f, 1.0f));
  for (int i = 0; i < 10; ++i) {
    const float t = static_cast<float>(i) / 9.0f;
    lb::GameObject* layer = MakeRect(engine, "Light", canvas, {0.5f, 1.0f}, {0.0f, -300.0f + 60.0f * t},
                                     {980.0f - 700.0f * t, 600.0f - 240.0f * t});
    AddImage(*layer, lb::Color(0.2f, 0.12f, 0.09f, 0.035f));
  }
  for (int i = 0; i < 6; ++i) {
    lb::GameObject* shade = MakeRect(engine, "Floor", canvas, {0.5f, 0.0f}, {0.0f, 20.0f * static_cast<float>(i)},
                                     {1280.0f, 40.0f * static_cast<float>(6 - i)});
    AddImage(*shade, lb::Color(0.0f, 0.0f, 0.0f, 0.12f));
  }
  const lb::Vector2 scratches[] = {{-430.0f, 210.0f}, {380.0f, -160.0f}, {-320.0f, -230.0f}, {470.0f, 240.0f}};
  for (const lb::Vector2& at : scratches) {
    lb::GameObject* scratch = MakeRect(engine, "Scratch", canvas, {0.5f, 0.5f}, at, {150.0f, 2.0f});
    AddImage(*scratch, lb::Color(0.5f, 0.45f, 0.4f, 0.1f));
  }
}

}  // namespace

void BuildMainMenu(lb::Engine& engine) {
  // The menu is built in the stored language; a missing or broken table leaves it English.
  LanguageManager::UseStored();
  // Back from a game the cursor may still be locked for mouse look: the menu is clicked.
  engine.Get<lb::Input>().SetCursorLockState(lb::CursorLockMode::None);
  engine.Get<lb::Input>().SetCursorVisible(true);
  lb::GameObject* config = engine.CreateGameObject(scene_object::MenuConfig);
  config->AddComponent<ConfigHandler>();
  config->AddComponent<AudioVolumeController>();
  // The options' controls page rebinds through these bindings (written to the config's "Input").
  config->AddComponent<InputController>();

  lb::GameObject* canvas = MakeCanvas(engine, "MainMenu", 0);
  auto* navigator = canvas->AddComponent<lb::FocusNavigator>();
  BuildBackdrop(engine, *canvas);
  lb::Text* title =
      MakeLabel(engine, "Title", *canvas, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 120.0f}, "LAST BELL", 96);
  title->font = "DejaVuSans-Bold";
  title->color = kMenuText;
  lb::GameObject* rule = MakeRect(engine, "Rule", *canvas, {0.5f, 1.0f}, {0.0f, -250.0f}, {420.0f, 3.0f});
  AddImage(*rule, kMenuAccent);
  lb::Text* tagline = MakeLabel(engine, "Tagline", *canvas, {0.5f, 1.0f}, {0.0f, -272.0f}, {900.0f, 40.0f},
                                "The doors are locked. She is counting.", 24);
  tagline->color = kMenuDimText;
  Localize(tagline, "menu.tagline");

  lb::Engine* e = &engine;
  lb::Button* newGame = MenuButton(engine, *canvas, "NewGameButton", 0.0f, "New game", "menu.new_game", [e] {
    // The level is started through the loading scene, which reads these three preferences.
    lb::PlayerPrefs::SetString("LevelToLoad", scene_name::School);
    lb::PlayerPrefs::SetInt("LoadGame", 0);
    lb::PlayerPrefs::SetString("LoadSaveName", "");
    lb::PlayerPrefs::Save();
    e->scenes().LoadScene(1);
  });
  navigator->firstSelected = &newGame->gameObject();

  lb::Ref<lb::FocusNavigator> nav = navigator;
  const auto backToMenu = [nav, newGame = lb::Ref<lb::GameObject>(&newGame->gameObject())] {
    if (!nav) return;
    nav->modal = nullptr;
    nav->cancelButton = nullptr;
    nav->firstSelected = newGame.get();
  };
  auto options =
      std::make_shared<options_screen::Parts>(options_screen::Build(engine, *canvas, *config, backToMenu, navigator));
  MenuButton(engine, *canvas, "OptionsButton", -72.0f, "Options", "menu.options",
             [options, nav] { options_screen::Show(*options, nav.get()); });

  auto* languageMenu = config->AddComponent<LanguageMenu>();
  languageMenu->navigator = navigator;
  lb::Ref<LanguageMenu> chooser = languageMenu;
  MenuButton(engine, *canvas, "LanguageButton", -144.0f, "Language", "menu.language", [chooser] {
    if (chooser) chooser->Show();
  });
  MenuButton(engine, *canvas, "QuitButton", -216.0f, "Quit", "menu.quit", [e] { e->Quit(); });
  BuildSavedGameList(engine, *canvas, navigator);
  // The options screen covers the menu: it draws after the menu's buttons.
  options->panel->transform().SetSiblingIndex(canvas->transform().childCount() - 1);

  // The language list, built last so that it covers the menu; shown on the first launch.
  lb::GameObject* languages = MakePanel(engine, "LanguagePanel", *canvas, kMenuBackground);
  languageMenu->panel = languages;
  lb::Text* choose =
      MakeLabel(engine, "Title", *languages, {0.5f, 1.0f}, {0.0f, -130.0f}, {900.0f, 60.0f}, "Choose a language", 36);
  choose->color = kMenuText;
  Localize(choose, "menu.choose_language");
  for (int i = 0; i < LanguageManager::LanguageCount(); ++i) {
    lb::Button* button = MakeButton(engine, "Language_" + std::string(LanguageManager::Code(i)), *languages,
                                    {0.5f, 0.5f}, {0.0f, 110.0f - 66.0f * static_cast<float>(i)}, {340.0f, 54.0f},
                                    std::string(LanguageManager::NativeName(i)), [chooser, i] {
                                      if (chooser) chooser->ChangeLanguage(i);
                                    });
    if (i == LanguageManager::current()) languageMenu->currentButton = &button->gameObject();
  }
  languages->SetActive(false);
}

void BuildLoadingScene(lb::Engine& engine) {
  using namespace screenkit;
  LanguageManager::UseStored();
  lb::GameObject* canvas = MakeCanvas(engine, "LoadingScreen", 0);
  MakePanel(engine, "Background", *canvas, lb::Color::black());
  lb::Text* status =
      MakeLabel(engine, "Status", *canvas, {0.5f, 0.0f}, {0.0f, 80.0f}, {800.0f, 48.0f}, "Loading...", 30);
  Localize(status, "menu.loading");
  auto* loader = canvas->AddComponent<LevelLoader>();
  loader->statusText = status;
}

}  // namespace content
