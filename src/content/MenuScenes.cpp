#include "content/MenuScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "content/NewGameScreen.h"
#include "content/SavedGamesMenu.h"
#include "content/school/VelmoraBody.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "options/AudioVolumeController.h"
#include "options/LanguageMenu.h"
#include "options/OptionsScreen.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tags.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/RenderWorld.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "saves/GameData.h"
#include "saves/LoadManager.h"
#include "saves/MainMenuManager.h"
#include "uikit/ScreenKit.h"

namespace content {
namespace {
using namespace screenkit;

lb::Button* MenuButton(lb::Engine& engine, lb::GameObject& canvas, const char* name, float y, const char* english,
                       const char* key, std::function<void()> onClick) {
  lb::Button* button =
      // The buttons stand to the left, leaving the far end of the hall clear (where she shows).
      MakeButton(engine, name, canvas, {0.5f, 0.5f}, {-410.0f, y - 40.0f}, {340.0f, 58.0f}, english,
                 std::move(onClick));
  Localize(ButtonText(button), key);
  return button;
}

// The title screen's hall: the camera drifts slowly down a dark school corridor (lockers on one
// side, class-room doors on the other), one ceiling lamp buzzing and flickering near it, a dim one
// at the far end; now and then, as the near lamp stutters, she is standing under the far one, and
// when it steadies she is gone. Her own numbers drive the flicker and her visits (the shared
// generator is the game's). Per frame it moves one camera and sets two lights: the hall is a
// dozen static batches and her figure five skinned draws.
class TitleHall : public lb::Component {
  LB_COMPONENT(TitleHall)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TitleHall>&) {}

  lb::Ref<lb::Transform> camera;
  lb::Ref<lb::Light> lamp;     // the near one, flickering
  lb::Ref<lb::Light> farLamp;  // over where she stands
  lb::Ref<lb::GameObject> her;

  static constexpr float kDollySeconds = 80.0f;  // down the hall and back
  static constexpr float kLampIntensity = 1.1f;

  void Update() override {
    const float dt = time().unscaledDeltaTime;
    clock_ += dt;
    if (lb::Transform* c = camera.get()) {
      const float t = 0.5f - 0.5f * std::cos(clock_ * 6.2831853f / kDollySeconds);
      const float sway = std::sin(clock_ * 0.37f) * 1.2f;
      c->SetPositionAndRotation(
          {0.15f + 0.05f * std::sin(clock_ * 0.23f), 1.62f + 0.015f * std::sin(clock_ * 0.9f), 1.0f + 7.0f * t},
          lb::Quaternion::Euler(-1.5f + 0.5f * std::sin(clock_ * 0.31f), sway, 0.0f));
    }
    // The near lamp: steady, then a stutter of a few tenths of a second every few seconds.
    stutter_ -= dt;
    if (stutter_ <= -quiet_) {
      stutter_ = 0.25f + 0.6f * Next();
      quiet_ = 2.0f + 6.0f * Next();
    }
    const bool stuttering = stutter_ > 0.0f;
    float level = 1.0f;
    if (stuttering) level = Next() < 0.45f ? 0.05f : 0.3f + 0.7f * Next();
    if (lb::Light* l = lamp.get()) l->intensity = kLampIntensity * level;
    // Her visits start in a stutter and end in one.
    visit_ -= dt;
    if (visit_ <= -away_ && stuttering) {
      visit_ = 3.5f + 3.0f * Next();
      away_ = 14.0f + 16.0f * Next();
    }
    const bool there = visit_ > 0.0f || (visit_ > -0.5f && stuttering);
    if (lb::GameObject* h = her.get(); h && h->activeSelf() != there) h->SetActive(there);
    if (lb::Light* l = farLamp.get()) l->intensity = there ? 0.8f : 0.32f;
  }

 private:
  float Next() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8 & 0xffffu) / 65535.0f;
  }
  float clock_ = 0.0f;
  float stutter_ = -1.0f, quiet_ = 3.0f;
  float visit_ = -1.0f, away_ = 6.0f;
  unsigned seed_ = 0x51ed2701u;
};

lb::MaterialPtr Surface(const char* name, const char* recipe, const lb::Color& color) {
  auto m = lb::Material::Create(name);
  m->SetProceduralTexture(recipe);
  m->SetColor(color);
  return m;
}

void Box(lb::Engine& engine, lb::GameObject& parent, const char* name, const lb::Vector3& centre,
         const lb::Vector3& size, const lb::MaterialPtr& material) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(centre);
  g->transform().SetLocalScale(size);
  g->AddComponent<lb::MeshFilter>()->SetPrimitive(lb::PrimitiveType::Box);
  auto* r = g->AddComponent<lb::MeshRenderer>();
  r->SetSharedMaterial(material);
  r->isStatic = true;
}

lb::Light* Lamp(lb::Engine& engine, lb::GameObject& parent, const lb::Vector3& at, const lb::Color& color, float range,
                const lb::MaterialPtr& shade) {
  Box(engine, parent, "LampShade", at + lb::Vector3(0, 0.04f, 0), {0.9f, 0.08f, 0.3f}, shade);
  lb::GameObject* g = engine.CreateGameObject("Lamp", &parent.transform());
  g->transform().SetLocalPosition(at - lb::Vector3(0, 0.12f, 0));
  auto* light = g->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Point;
  light->color = color;
  light->range = range;
  return light;
}

// The hall the title hangs over: 3 m wide and high, 24 m long along +z.
void BuildTitleHall(lb::Engine& engine) {
  lb::RenderSettings& look = engine.Get<lb::RenderWorld>().settings;
  look.fogColor = lb::Color(0.008f, 0.008f, 0.012f, 1.0f);
  look.fogDensity = 0.05f;
  look.ambientLight = lb::Color(0.025f, 0.028f, 0.04f, 1.0f);

  lb::GameObject* hall = engine.CreateGameObject("TitleHall");
  const auto wall = Surface("title_wall", "wall", lb::Color(0.8f, 0.82f, 0.78f, 1));
  const auto floor = Surface("title_floor", "tile floor", lb::Color(0.7f, 0.7f, 0.68f, 1));
  const auto ceiling = Surface("title_ceiling", "concrete", lb::Color(0.5f, 0.5f, 0.5f, 1));
  const auto locker = Surface("title_locker", "locker", lb::Color(0.35f, 0.42f, 0.5f, 1));
  const auto door = Surface("title_door", "wood", lb::Color(0.55f, 0.45f, 0.4f, 1));
  const auto shade = Surface("title_shade", "metal", lb::Color(0.7f, 0.7f, 0.65f, 1));
  constexpr float kLength = 24.0f;
  Box(engine, *hall, "Floor", {0, -0.05f, kLength * 0.5f}, {3.2f, 0.1f, kLength + 2}, floor);
  Box(engine, *hall, "Ceiling", {0, 3.05f, kLength * 0.5f}, {3.2f, 0.1f, kLength + 2}, ceiling);
  Box(engine, *hall, "WallLeft", {-1.55f, 1.5f, kLength * 0.5f}, {0.1f, 3.0f, kLength + 2}, wall);
  Box(engine, *hall, "WallRight", {1.55f, 1.5f, kLength * 0.5f}, {0.1f, 3.0f, kLength + 2}, wall);
  Box(engine, *hall, "WallEnd", {0, 1.5f, kLength}, {3.2f, 3.0f, 0.1f}, wall);
  Box(engine, *hall, "WallBehind", {0, 1.5f, -0.8f}, {3.2f, 3.0f, 0.1f}, wall);
  for (int i = 0; i < 24; ++i) {
    const float z = 2.0f + 0.62f * static_cast<float>(i) + (i >= 12 ? 3.0f : 0.0f);
    Box(engine, *hall, "Locker", {-1.3f, 0.95f, z}, {0.4f, 1.9f, 0.58f}, locker);
  }
  for (int i = 0; i < 3; ++i)
    Box(engine, *hall, "Door", {1.48f, 1.05f, 4.0f + 7.0f * static_cast<float>(i)}, {0.06f, 2.1f, 1.1f}, door);

  auto* director = hall->AddComponent<TitleHall>();
  director->lamp = Lamp(engine, *hall, {0, 2.95f, 7.0f}, lb::Color(1.0f, 0.92f, 0.78f, 1), 9.0f, shade);
  // Behind where she stands, so she is a shape against its light.
  director->farLamp = Lamp(engine, *hall, {0, 2.95f, 19.0f}, lb::Color(0.75f, 0.78f, 0.9f, 1), 6.0f, shade);
  Lamp(engine, *hall, {0, 2.95f, 13.0f}, lb::Color(0, 0, 0, 1), 1.0f, shade)->intensity = 0.0f;  // a dead one

  lb::GameObject* eye = engine.CreateGameObject("TitleCamera");
  eye->SetTag(lb::tags::MainCamera);
  auto* camera = eye->AddComponent<lb::Camera>();
  camera->fieldOfView = 62.0f;
  camera->farClipPlane = 60.0f;
  eye->AddComponent<lb::PostProcessingBehaviour>()->profile = lb::PostProcessProfile::NightLook();
  eye->AddComponent<lb::AudioListener>();
  director->camera = &eye->transform();

  lb::GameObject* her = BuildVelmoraFigure(engine, {0.3f, 0.0f, 17.6f}, 180.0f);
  her->SetActive(false);
  director->her = her;

  // The music's calm layer.
  const lb::AudioLibrary& library = engine.Get<lb::AudioLibrary>();
  if (lb::AudioClipPtr calm = library.Has("Music_Calm") ? library.Get("Music_Calm") : nullptr) {
    auto* music = hall->AddComponent<lb::AudioSource>();
    music->clip = calm;
    music->loop = true;
    music->group = lb::AudioGroup::Music;
    music->volume = 0.7f;
    music->playOnAwake = true;
  }
}

// "LAST BELL" in chalk: each letter a few strokes drawn by hand (a little crooked, thicker where
// the chalk pressed), grainy, with a faint smear beside every stroke. Painted once into pixels.
lb::SpritePtr ChalkTitle() {
  constexpr int kW = 1024, kH = 224;
  struct Stroke {
    float x0, y0, x1, y1;
  };
  // Letters in a 1 x 1.4 box, y down; S and B bend through extra points.
  auto letter = [](char c, std::vector<Stroke>& out, float ox) {
    auto line = [&](float a, float b, float cc, float d) { out.push_back({ox + a, b, ox + cc, d}); };
    auto arc = [&](float cx, float cy, float rx, float ry, float from, float to) {
      constexpr int kSteps = 9;
      for (int i = 0; i < kSteps; ++i) {
        const float a0 = from + (to - from) * static_cast<float>(i) / kSteps;
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / kSteps;
        line(cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1), cy + ry * std::sin(a1));
      }
    };
    switch (c) {
      case 'L':
        line(0.1f, 0.0f, 0.06f, 1.4f);
        line(0.06f, 1.4f, 0.85f, 1.36f);
        break;
      case 'A':
        line(0.0f, 1.4f, 0.47f, 0.0f);
        line(0.47f, 0.0f, 0.92f, 1.42f);
        line(0.2f, 0.86f, 0.76f, 0.82f);
        break;
      case 'S':
        arc(0.47f, 0.36f, 0.4f, 0.34f, -0.3f, -3.3f);
        line(0.09f, 0.46f, 0.86f, 0.98f);
        arc(0.47f, 1.05f, 0.42f, 0.35f, -0.2f, 2.9f);
        break;
      case 'T':
        line(0.0f, 0.02f, 0.95f, 0.0f);
        line(0.48f, 0.0f, 0.5f, 1.42f);
        break;
      case 'B':
        line(0.08f, 0.0f, 0.1f, 1.4f);
        line(0.08f, 0.0f, 0.45f, 0.02f);
        arc(0.45f, 0.35f, 0.38f, 0.33f, -1.57f, 1.57f);
        line(0.45f, 0.68f, 0.1f, 0.68f);
        arc(0.47f, 1.04f, 0.45f, 0.36f, -1.57f, 1.57f);
        line(0.47f, 1.4f, 0.1f, 1.4f);
        break;
      case 'E':
        line(0.08f, 0.0f, 0.06f, 1.4f);
        line(0.08f, 0.0f, 0.85f, 0.03f);
        line(0.07f, 0.7f, 0.7f, 0.68f);
        line(0.06f, 1.4f, 0.88f, 1.38f);
        break;
      default:
        break;
    }
  };
  std::vector<Stroke> strokes;
  float x = 0.0f;
  for (char c : std::string("LAST BELL")) {
    if (c != ' ') letter(c, strokes, x);
    x += c == ' ' ? 0.7f : 1.18f;
  }
  const float scale = 96.0f, left = (kW - (x - 0.18f) * scale) * 0.5f, top = 36.0f;
  auto hash = [](int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<float>((h ^ (h >> 15)) & 0xffffu) / 65535.0f;
  };
  auto texture = std::make_shared<lb::Texture>("title chalk", kW, kH);
  texture->wrapMode = lb::TextureWrapMode::Clamp;
  texture->pixels.assign(static_cast<size_t>(kW) * kH * 4, 0);
  for (size_t k = 0; k < strokes.size(); ++k) {
    const Stroke& s = strokes[k];
    // A hand's wobble: each stroke's ends nudged, its width swelling along it.
    const float jx = (hash(static_cast<int>(k), 1) - 0.5f) * 0.05f, jy = (hash(static_cast<int>(k), 2) - 0.5f) * 0.05f;
    const float ax = left + (s.x0 + jx) * scale, ay = top + (s.y0 + jy) * scale;
    const float bx = left + (s.x1 - jx) * scale, by = top + (s.y1 + jy) * scale;
    const int x0 = std::max(0, static_cast<int>(std::min(ax, bx)) - 14),
              x1 = std::min(kW - 1, static_cast<int>(std::max(ax, bx)) + 14);
    const int y0 = std::max(0, static_cast<int>(std::min(ay, by)) - 14),
              y1 = std::min(kH - 1, static_cast<int>(std::max(ay, by)) + 14);
    const float dx = bx - ax, dy = by - ay, len2 = std::max(1e-3f, dx * dx + dy * dy);
    for (int py = y0; py <= y1; ++py) {
      for (int px = x0; px <= x1; ++px) {
        const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f);
        const float ex = px - (ax + dx * t), ey = py - (ay + dy * t);
        const float d = std::sqrt(ex * ex + ey * ey);
        const float width = 6.5f + 2.5f * std::sin(t * 3.0f + static_cast<float>(k));
        const float grain = hash(px, py);
        float a = std::clamp((width - d) / 1.5f, 0.0f, 1.0f) * (grain > 0.28f ? 1.0f : 0.25f);
        // The smear where the side of the hand brushed the board.
        a = std::max(a, std::clamp((width + 9.0f - d) / 9.0f, 0.0f, 1.0f) * 0.12f * grain);
        std::uint8_t* p = &texture->pixels[(static_cast<size_t>(py) * kW + static_cast<size_t>(px)) * 4];
        const auto alpha = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        if (alpha <= p[3]) continue;
        const auto tone = static_cast<std::uint8_t>(205 + 40 * grain);
        p[0] = tone;
        p[1] = tone;
        p[2] = static_cast<std::uint8_t>(tone - 12);
        p[3] = alpha;
      }
    }
  }
  auto sprite = std::make_shared<lb::Sprite>();
  sprite->name = "TitleChalk";
  sprite->texture = texture;
  return sprite;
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

  BuildTitleHall(engine);
  lb::GameObject* canvas = MakeCanvas(engine, "MainMenu", 0);
  auto* navigator = canvas->AddComponent<lb::FocusNavigator>();
  lb::GameObject* title = MakeRect(engine, "Title", *canvas, {0.5f, 1.0f}, {0.0f, -70.0f}, {880.0f, 192.5f});
  AddImage(*title, lb::Color(0.92f, 0.9f, 0.86f, 0.95f))->sprite = ChalkTitle();
  lb::GameObject* rule = MakeRect(engine, "Rule", *canvas, {0.5f, 1.0f}, {0.0f, -250.0f}, {420.0f, 3.0f});
  AddImage(*rule, kMenuAccent);
  lb::Text* tagline = MakeLabel(engine, "Tagline", *canvas, {0.5f, 1.0f}, {0.0f, -272.0f}, {900.0f, 40.0f},
                                "The doors are locked. She is counting.", 24);
  tagline->color = kMenuDimText;
  Localize(tagline, "menu.tagline");

  // The run's game data: made by the first menu of a run and kept; a later menu's copy goes.
  engine.CreateGameObject("GameData")->AddComponent<GameData>();
  auto* starter = canvas->AddComponent<MainMenuManager>();
  lb::Ref<MainMenuManager> start = starter;
  LoadManager* list = BuildSavedGameList(engine, *canvas, navigator);
  lb::Ref<LoadManager> saves = list;
  starter->saves = list;
  starter->continueButton = MenuButton(engine, *canvas, "ContinueButton", 72.0f, "Continue", "menu.continue", [start] {
    if (start) start->ContinueGame();
  });
  // New game opens the screen of the mode and the seed (content/NewGameScreen.cpp), built below;
  // its Start starts the level through the loading scene, which reads the three preferences
  // NewGame stores; the save list's NewGame clears the save to load.
  auto newGamePanel = std::make_shared<lb::Ref<lb::GameObject>>();
  lb::Button* newGame = MenuButton(engine, *canvas, "NewGameButton", 0.0f, "New game", "menu.new_game",
                                   [newGamePanel] { ShowNewGameScreen(newGamePanel->get()); });
  navigator->firstSelected = &newGame->gameObject();

  lb::Ref<lb::FocusNavigator> nav = navigator;
  const auto backToMenu = [nav, newGame = lb::Ref<lb::GameObject>(&newGame->gameObject())] {
    if (!nav) return;
    nav->modal = nullptr;
    nav->cancelButton = nullptr;
    nav->firstSelected = newGame.get();
  };
  *newGamePanel = BuildNewGameScreen(engine, *canvas, navigator, backToMenu, [saves] {
    if (saves) saves->NewGame(scene_name::School);
  });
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
  MenuButton(engine, *canvas, "QuitButton", -216.0f, "Quit", "menu.quit", [start] {
    if (start) start->ExitGame();
  });
  // The New game and options screens cover the menu: they draw after the menu's buttons.
  if (lb::GameObject* panel = newGamePanel->get())
    panel->transform().SetSiblingIndex(canvas->transform().childCount() - 1);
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

  // The page shown while the loading scene is opened (the ad break comes first): over everything.
  lb::GameObject* page = MakePanel(engine, "LoadingPage", *canvas, kMenuBackground);
  lb::Text* loading =
      MakeLabel(engine, "Loading", *page, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 48.0f}, "Loading...", 30);
  loading->color = kMenuText;
  Localize(loading, "menu.loading");
  page->SetActive(false);
  starter->loadingPage = page;
}

}  // namespace content
