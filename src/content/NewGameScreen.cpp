/*
 * Lets the player pick a mode and a seed, then starts the level. BuildNewGameScreen makes the
 * panel hidden and wires its buttons to a NewGameScreen component; ShowNewGameScreen later calls
 * Open, which reloads the last choice and takes over the navigator. Edits change the component's
 * mode, seed or typing flag and then call Show, which rewrites the labels from that state.
 * StartGame publishes the choice before it starts the level, while Close only hides the panel and
 * calls back to the owner.
 */
#include "content/NewGameScreen.h"

#include <array>
#include <random>
#include <string>

#include "building/SceneNames.h"
#include "game/Difficulty.h"
#include "game/GameChoice.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "uikit/ScreenKit.h"

namespace content {

// What each mode means to a player, under the mode buttons.
constexpr std::array<const char*, difficulty::kModeCount> kModeBlurbs = {
    "The school without her: every door, key and puzzle, to learn the way out.",
    "She sees less, walks slower and lets go sooner. You heal quickly.",
    "The night as it was written.",
    "She sees and hears farther, runs faster and angers sooner. You heal slowly.",
    "She misses little and forgives nothing. You do not heal.",
};

// Holds the choice being edited. The widgets are only a view of mode, seed and typing, so code
// that changes one of these has to call Show afterwards or the screen goes stale.
class NewGameScreen : public lb::Component {
  LB_COMPONENT(NewGameScreen)

 public:
  static void Reflect(lb::ComponentTypeBuilder<NewGameScreen>&) {}

  lb::Ref<lb::GameObject> panel;
  lb::Ref<lb::FocusNavigator> navigator;
  lb::Ref<lb::Text> seedText, modeText, hintText;
  std::array<lb::Ref<lb::Button>, difficulty::kModeCount> modeButtons;
  lb::Ref<lb::Button> startButton, backButton;
  // Both callbacks may be empty. Without startLevel, StartGame falls back to storing the
  // preferences and opening the loading scene itself.
  std::function<void()> onBack;
  std::function<void()> startLevel;

  // Also serves as an index into kModeBlurbs and modeButtons, so the enum's values must run from 0
  // to kModeCount - 1.
  GameMode mode = GameMode::Normal;
  std::uint32_t seed = 0;
  bool typing = false;  // the digits typed so far make the seed; the next digit appends

  // Starts from the remembered choice, or a random seed if none is remembered. With typing off,
  // the first digit replaces the offered seed instead of extending it.
  void Open() {
    mode = GameChoice::LastMode();
    seed = GameChoice::LastSeed().value_or(FreshSeed());
    typing = false;
    panel->SetActive(true);
    if (navigator) {
      // Close does not undo these three settings; the owner's onBack has to, as the main menu's
      // backToMenu does.
      navigator->modal = panel;
      navigator->cancelButton = backButton;
      navigator->firstSelected = &startButton->gameObject();
    }
    engine().Get<lb::EventSystem>().SetSelectedGameObject(&startButton->gameObject());
    Show();
  }
  // Drops the edits: mode and seed are passed to GameChoice only by StartGame, and the next Open
  // reads them from there again.
  void Close() {
    panel->SetActive(false);
    if (onBack) onBack();
  }
  void ChooseMode(GameMode m) {
    mode = m;
    Show();
  }
  void NewSeed() {
    seed = FreshSeed();
    typing = false;
    Show();
  }
  void DaySeed() {
    seed = GameChoice::DaySeed(std::time(nullptr));
    typing = false;
    Show();
  }
  // A digit typed: the first one starts a new number; a digit that would pass 4294967295 is refused.
  void TypeDigit(int digit) {
    // With 42 on offer and typing off, 7 gives 7 and a following 5 gives 75. The sum is done in 64
    // bits so that it cannot wrap before the range check: 429496729 accepts a 5 but refuses a 6,
    // leaving the seed and the label as they were.
    const std::uint64_t before = typing ? seed : 0;
    const std::uint64_t next = before * 10 + static_cast<std::uint64_t>(digit);
    if (next > 0xFFFFFFFFull) return;
    seed = static_cast<std::uint32_t>(next);
    typing = true;
    Show();
  }
  // While typing, removes the last digit: 75 becomes 7, then 0, and 0 stays 0. A seed that was
  // offered rather than typed is cleared to 0 at once. There is no empty state, so starting now
  // would use seed 0.
  void Erase() {
    seed = typing ? seed / 10 : 0;
    typing = true;
    Show();
  }
  void StartGame() {
    GameChoice& choice = engine().Get<GameChoice>();
    // Set before the level is started, since both ways of starting it below lead to a change of
    // scene.
    choice.mode = mode;
    choice.nextSeed = seed;
    GameChoice::Remember(mode, seed);
    if (startLevel) {
      startLevel();
      return;
    }
    // The level is started through the loading scene, which reads these three preferences.
    lb::PlayerPrefs::SetString("LevelToLoad", scene_name::School);
    // Preferences outlast a run, so each is written every time; otherwise a value left by an
    // earlier start would still be read.
    lb::PlayerPrefs::SetInt("LoadGame", 0);
    lb::PlayerPrefs::SetString("LoadSaveName", "");
    lb::PlayerPrefs::Save();
    // Build index 1 is the loading scene, as ordered in RegisterScenes.
    engine().scenes().LoadScene(1);
  }

  void Update() override {
    if (!panel || !panel->activeInHierarchy()) return;
    const lb::Input& input = engine().Get<lb::Input>();
    // Relies on the ten key codes of each row being consecutive. The top row and keypad are joined
    // by "or", so the same digit on both counts once per frame. Different digits pressed in one
    // frame are taken in ascending order: 7 and 3 together append 37.
    for (int d = 0; d <= 9; ++d) {
      if (input.GetKeyDownRaw(static_cast<lb::KeyCode>(static_cast<int>(lb::KeyCode::Alpha0) + d)) ||
          input.GetKeyDownRaw(static_cast<lb::KeyCode>(static_cast<int>(lb::KeyCode::Keypad0) + d)))
        TypeDigit(d);
    }
    if (input.GetKeyDownRaw(lb::KeyCode::Backspace)) Erase();
  }

 private:
  std::uint32_t FreshSeed() { return static_cast<std::uint32_t>(std::random_device{}()); }
  // Draws the whole state anew. A trailing underscore marks a seed being typed, as in "75_". Every
  // mode button is rewritten, not just the chosen one, so that the previous choice loses its
  // brackets and bright colour.
  void Show() {
    if (seedText) seedText->text = std::to_string(seed) + (typing ? "_" : "");
    if (modeText) modeText->text = kModeBlurbs[static_cast<size_t>(mode)];
    for (int i = 0; i < difficulty::kModeCount; ++i) {
      lb::Button* b = modeButtons[static_cast<size_t>(i)].get();
      if (lb::Text* t = b ? screenkit::ButtonText(b) : nullptr)
        t->color = i == static_cast<int>(mode) ? screenkit::kMenuText : screenkit::kMenuDimText;
      if (lb::Text* t = b ? screenkit::ButtonText(b) : nullptr) {
        // Taken from ModeName rather than from the current label, so the brackets cannot pile up
        // over repeated calls.
        const std::string name = difficulty::ModeName(static_cast<GameMode>(i));
        t->text = i == static_cast<int>(mode) ? "[ " + name + " ]" : name;
      }
    }
  }
};

// Returns the panel inactive and with its seed and blurb labels empty; they get their text from
// the first Open. The caller keeps the pointer and passes it to ShowNewGameScreen.
lb::GameObject* BuildNewGameScreen(lb::Engine& engine, lb::GameObject& canvas, lb::FocusNavigator* navigator,
                                   std::function<void()> onBack, std::function<void()> startLevel) {
  using namespace screenkit;
  lb::GameObject* panel = MakePanel(engine, "NewGamePanel", canvas, kMenuBackground);
  auto* screen = panel->AddComponent<NewGameScreen>();
  screen->panel = panel;
  screen->navigator = navigator;
  screen->onBack = std::move(onBack);
  screen->startLevel = std::move(startLevel);
  lb::Ref<NewGameScreen> self = screen;
  // Turns an action on the screen into the argument-free handler a button takes. It captures a Ref
  // and tests it on each click, so a click after the component is gone does nothing.
  const auto on = [self](auto call) {
    return [self, call] {
      if (self) call(*self);
    };
  };

  lb::Text* title = MakeLabel(engine, "Title", *panel, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 60.0f}, "New game", 40);
  title->color = kMenuText;
  lb::Text* howHard =
      MakeLabel(engine, "ModeLabel", *panel, {0.5f, 1.0f}, {0.0f, -140.0f}, {900.0f, 36.0f}, "How she hunts", 24);
  howHard->color = kMenuDimText;
  // Buttons 220 wide every 240 units leave gaps of 20. Five modes run from -480 to 480 around the
  // centre; another mode would need a new start or spacing.
  for (int i = 0; i < difficulty::kModeCount; ++i) {
    const auto m = static_cast<GameMode>(i);
    screen->modeButtons[static_cast<size_t>(i)] =
        MakeButton(engine, std::string("Mode_") + difficulty::ModeName(m), *panel, {0.5f, 1.0f},
                   {-480.0f + 240.0f * static_cast<float>(i), -195.0f}, {220.0f, 54.0f}, difficulty::ModeName(m),
                   on([m](NewGameScreen& s) { s.ChooseMode(m); }));
  }
  screen->modeText = MakeLabel(engine, "ModeBlurb", *panel, {0.5f, 1.0f}, {0.0f, -252.0f}, {1100.0f, 36.0f}, "", 22);
  screen->modeText->color = kMenuDimText;

  lb::Text* seedLabel =
      MakeLabel(engine, "SeedLabel", *panel, {0.5f, 1.0f}, {0.0f, -320.0f}, {900.0f, 36.0f}, "Seed of the school", 24);
  seedLabel->color = kMenuDimText;
  screen->seedText = MakeLabel(engine, "Seed", *panel, {0.5f, 1.0f}, {0.0f, -370.0f}, {700.0f, 60.0f}, "", 44);
  screen->seedText->color = kMenuText;
  MakeButton(engine, "NewSeedButton", *panel, {0.5f, 1.0f}, {-200.0f, -435.0f}, {260.0f, 50.0f}, "Another seed",
             on([](NewGameScreen& s) { s.NewSeed(); }));
  MakeButton(engine, "DaySeedButton", *panel, {0.5f, 1.0f}, {200.0f, -435.0f}, {260.0f, 50.0f}, "The day's seed",
             on([](NewGameScreen& s) { s.DaySeed(); }));
  // The digit pad: a seed typed by touch or with a gamepad's focus; keyboards type digits directly.
  for (int d = 0; d <= 9; ++d) {
    // Digit 0 is centred at -495 and digit 9 at 315, ending at 355. The Delete button begins at
    // 395, and the whole row spans -535 to 535, so it stays centred.
    MakeButton(engine, "Digit_" + std::to_string(d), *panel, {0.5f, 1.0f},
               {-495.0f + 90.0f * static_cast<float>(d), -505.0f}, {80.0f, 50.0f}, std::to_string(d),
               on([d](NewGameScreen& s) { s.TypeDigit(d); }));
  }
  MakeButton(engine, "EraseDigit", *panel, {0.5f, 1.0f}, {465.0f, -505.0f}, {140.0f, 50.0f}, "Delete",
             on([](NewGameScreen& s) { s.Erase(); }));
  screen->hintText = MakeLabel(engine, "SeedHint", *panel, {0.5f, 1.0f}, {0.0f, -555.0f}, {1100.0f, 30.0f},
                               "Type digits for a seed of your own: the same seed lays out the same school.", 18);
  screen->hintText->color = kMenuDimText;
  screen->startButton = MakeButton(engine, "StartButton", *panel, {0.5f, 0.0f}, {160.0f, 70.0f}, {260.0f, 58.0f},
                                   "Start", on([](NewGameScreen& s) { s.StartGame(); }));
  screen->backButton = MakeButton(engine, "BackButton", *panel, {0.5f, 0.0f}, {-160.0f, 70.0f}, {260.0f, 58.0f}, "Back",
                                  on([](NewGameScreen& s) { s.Close(); }));
  panel->SetActive(false);
  return panel;
}

// Does nothing for a null panel or one without a NewGameScreen component.
void ShowNewGameScreen(lb::GameObject* panel) {
  if (NewGameScreen* screen = panel ? panel->GetComponent<NewGameScreen>() : nullptr) screen->Open();
}

}  // namespace content
