/*
 * Builds the loading scene's widgets in code and hands them to a SceneLoader, which is wired last
 * because it needs the labels, spinner, picture and tips made before it. The picture is not an
 * image file but a stack of flat coloured rectangles under one frame. Texts are looked up while
 * the scene is built, so the stored language has to be in force first.
 */
#include "content/LoadingScreen.h"

#include "building/SceneNames.h"
#include "effects/Spinner.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "saves/SceneLoader.h"
#include "uikit/ScreenKit.h"
#include "uikit/TipsManager.h"

namespace content {
namespace {

using namespace screenkit;

// Sizes both the frame and the hall bands. The doors and the figure use fixed offsets from the
// centre, so a new size here moves only the bands and those offsets need adjusting by hand.
constexpr lb::Vector2 kPictureSize{640.0f, 300.0f};

// A localization key and the English text passed along with it as the fallback. The loop over
// kTips unpacks the fields by position, so their order matters.
struct Tip {
  const char* key;
  const char* english;
};
constexpr Tip kTips[] = {
    {"loading.tip_1", "She hears doors within thirty metres. Close them softly, or not at all."},
    {"loading.tip_2", "The code is painted on the boards of the locked rooms, one digit on each."},
    {"loading.tip_3", "Running tells her where you are. Walk when she is near."},
    {"loading.tip_4", "A locker hides you, unless she saw you climb in."},
    {"loading.tip_5", "The power lever is in the storage room. She may come to cut it again."},
};

// The school at night as the picture shows it: a long dark hall, its floor lines running to a
// far door with a thin light under it, and one lit class-room door half open on the left.
void DrawSchoolPicture(lb::Engine& engine, lb::GameObject& frame) {
  // Eight nested rectangles, each smaller and slightly lighter, give the hall its depth. At i = 0
  // the band is the full 640 x 300; at i = 7 it is 128 x 75, just enough to hold the 40 x 70 far
  // door. Large ones come first because later siblings draw over earlier ones.
  for (int i = 0; i < 8; ++i) {
    const float t = static_cast<float>(i) / 7.0f;
    lb::GameObject* band = MakeRect(engine, "Hall", frame, {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {kPictureSize.x * (1.0f - 0.8f * t), kPictureSize.y * (1.0f - 0.75f * t)});
    AddImage(*band, lb::Color(0.05f + 0.02f * t, 0.05f + 0.02f * t, 0.07f + 0.03f * t, 1.0f));
  }
  lb::GameObject* farDoor = MakeRect(engine, "FarDoor", frame, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 70.0f});
  AddImage(*farDoor, lb::Color(0.02f, 0.02f, 0.025f, 1.0f));
  // The door's lower edge is at -35, and this strip runs from -35.5 to -32.5, so it lies across
  // that edge.
  lb::GameObject* under = MakeRect(engine, "LightUnderTheDoor", frame, {0.5f, 0.5f}, {0.0f, -34.0f}, {40.0f, 3.0f});
  AddImage(*under, lb::Color(0.75f, 0.6f, 0.35f, 1.0f));
  lb::GameObject* lit = MakeRect(engine, "LitDoor", frame, {0.5f, 0.5f}, {-200.0f, -10.0f}, {46.0f, 150.0f});
  AddImage(*lit, lb::Color(0.42f, 0.33f, 0.2f, 1.0f));
  // Spans -179 to -165 while the lit opening ends at -177, so the leaf overlaps its right edge by
  // two units and no gap shows.
  lb::GameObject* leaf = MakeRect(engine, "Leaf", frame, {0.5f, 0.5f}, {-172.0f, -10.0f}, {14.0f, 156.0f});
  AddImage(*leaf, lb::Color(0.12f, 0.08f, 0.06f, 1.0f));
  lb::GameObject* figure = MakeRect(engine, "Figure", frame, {0.5f, 0.5f}, {60.0f, -8.0f}, {10.0f, 44.0f});
  AddImage(*figure, lb::Color(0.01f, 0.01f, 0.01f, 1.0f));
}

}  // namespace

std::string LevelTitle(const std::string& scene) {
  if (scene == scene_name::School) return LanguageManager::Text("level.school.name", scene);
  return scene;
}

void BuildLoadingScreen(lb::Engine& engine) {
  // Must precede the lookups below: the tips, the level name and the description are stored as
  // plain strings in the language in force at this moment.
  LanguageManager::UseStored();
  lb::GameObject* canvas = MakeCanvas(engine, "LoadingScreen", 0);
  MakePanel(engine, "Background", *canvas, lb::Color(0.015f, 0.013f, 0.015f, 1.0f));

  lb::GameObject* frame = MakeRect(engine, "Picture", *canvas, {0.5f, 1.0f}, {0.0f, -60.0f}, kPictureSize);
  lb::Image* picture = AddImage(*frame, lb::Color::white());
  DrawSchoolPicture(engine, *frame);

  lb::Text* name = MakeLabel(engine, "SceneName", *canvas, {0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 56.0f}, "", 44);
  name->font = "DejaVuSans-Bold";
  name->color = kMenuText;
  lb::Text* description =
      MakeLabel(engine, "SceneDescription", *canvas, {0.5f, 0.5f}, {0.0f, -120.0f}, {900.0f, 64.0f}, "", 22);
  description->color = kMenuDimText;

  lb::GameObject* holder = MakeRect(engine, "SpinnerHolder", *canvas, {1.0f, 0.0f}, {-80.0f, 80.0f}, {60.0f, 60.0f});
  // The holder fixes the place in the bottom right corner, and the wheel sits centred inside it.
  // The notch is a child of the wheel, so it follows the wheel's rotation and makes the turning
  // visible.
  lb::GameObject* wheel = MakeRect(engine, "Spinner", *holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
  AddImage(*wheel, kMenuAccent);
  lb::GameObject* notch = MakeRect(engine, "Notch", *wheel, {0.5f, 1.0f}, {0.0f, -6.0f}, {8.0f, 12.0f});
  AddImage(*notch, kMenuText);
  auto* spinner = wheel->AddComponent<Spinner>();

  lb::Text* tip = MakeLabel(engine, "Tip", *canvas, {0.5f, 0.0f}, {0.0f, 80.0f}, {1000.0f, 40.0f}, "", 20);
  tip->color = kMenuDimText;
  auto* tips = canvas->AddComponent<TipsManager>();
  tips->TipsText = tip;
  for (const auto& [key, english] : kTips) tips->Tips.push_back(LanguageManager::Text(key, english));
  lb::Text* press =
      MakeLabel(engine, "PressAnyKey", *canvas, {0.5f, 0.0f}, {0.0f, 130.0f}, {800.0f, 40.0f}, "Press any key", 24);
  press->color = kMenuText;
  Localize(press, "loading.press_any_key");

  auto* loader = canvas->AddComponent<SceneLoader>();
  // Each entry starts with the scene's name, followed by the title and description to show for it.
  // The two labels above are created empty and reach the loader together with these texts.
  loader->sceneInfos = {{scene_name::School, LevelTitle(scene_name::School),
                         LanguageManager::Text("level.school.description",
                                               "Locked in after the last bell. Four rooms are locked, the "
                                               "power is off, and she is counting."),
                         "SchoolAtNight", lb::Color::white()}};
  loader->tipsManager = tips;
  loader->SpinnerGO = spinner;
  loader->sceneName = name;
  loader->sceneDescription = description;
  loader->backgroundImg = picture;
  loader->manuallySwitchText = &press->gameObject();
}

}  // namespace content
