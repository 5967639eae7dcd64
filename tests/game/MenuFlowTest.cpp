/*
 * Plays the way from the main menu into the school with the game's own registered scenes: pressing
 * buttons, typing a seed, choosing a mode and waiting for the loading scene to hand over. The menu
 * and the loading scene share their choice through PlayerPrefs, while GameChoice keeps the last
 * mode and seed for the next visit. Scenes must be registered before one is loaded, and a step
 * that ends in a level has to wait in real time, because frames alone do not finish the worker
 * thread's job.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "game/Drevn_GameManager.h"
#include "game/GameChoice.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Text.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// Steps frames until `scene` is active; the level's data is prepared on a worker thread.
bool StepUntilActive(lb::Engine& engine, const char* scene) {
  // The limit is wall time, not a number of frames, because the worker runs at its own pace
  // however fast frames are stepped. The 1 ms sleep leaves it room to run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine.scenes().activeSceneName() != scene && std::chrono::steady_clock::now() < deadline) {
    testing_support::StepFrames(engine, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked again after the loop, so a scene reached in the very last step still counts, and running
  // out of time gives false.
  return engine.scenes().activeSceneName() == scene;
}

TEST(MenuFlow, NewGameGoesThroughTheLoadingSceneIntoTheSchool) {
  auto engine = testing_support::MakeGameEngine();
  content::RegisterScenes(*engine);
  // LoadSceneNow switches at once, so the menu's objects can be looked up without stepping a
  // frame.
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  lb::GameObject* newGame = engine->Find("MainMenu/NewGameButton");
  ASSERT_NE(newGame, nullptr);
  newGame->GetComponent<lb::Button>()->Press();
  // New game opens the screen of the mode and the seed; its Start starts the school.
  lb::GameObject* start = engine->Find("MainMenu/NewGamePanel/StartButton");
  ASSERT_NE(start, nullptr);
  start->GetComponent<lb::Button>()->Press();
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(engine->scenes().activeSceneName(), scene_name::Loading);
  EXPECT_EQ(lb::PlayerPrefs::GetString("LevelToLoad"), scene_name::School);
  // 0 marks a new game, where the manager's Retry stores 1. The default of -1 tells a missing key
  // from a stored 0.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame", -1), 0);
  EXPECT_TRUE(StepUntilActive(*engine, scene_name::School));
  ASSERT_NE(Drevn_GameManager::instance, nullptr);
  EXPECT_NE(engine->Find(scene_object::Tutorial), nullptr);
}

TEST(MenuFlow, QuitButtonAsksTheApplicationToEnd) {
  auto engine = testing_support::MakeEngine();
  content::RegisterScenes(*engine);
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  EXPECT_FALSE(engine->quitRequested());
  // The press only raises a request on the engine. The process goes on, which lets the test read
  // the flag.
  engine->Find("MainMenu/QuitButton")->GetComponent<lb::Button>()->Press();
  EXPECT_TRUE(engine->quitRequested());
}

TEST(MenuFlow, LoadingAnUnknownLevelFallsBackToTheMenuWithAnError) {
  auto engine = testing_support::MakeEngine();
  content::RegisterScenes(*engine);
  // Stored directly in the key that the loading scene reads, in place of a choice made in the
  // menu.
  lb::PlayerPrefs::SetString("LevelToLoad", "NoSuchLevel");
  // Created before the scene loads, so that the error logged on the way is captured.
  lb::LogCapture log;
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::Loading));
  EXPECT_TRUE(StepUntilActive(*engine, scene_name::MainMenu));
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "NoSuchLevel"));
}

// The New game screen: the mode and the seed chosen there are the school's, a typed seed lays the
// school out as --seed with the same number does, and the choice is kept as the last one.
void Press(lb::Engine& engine, const std::string& path) {
  // A missing object, or one on a closed panel, is a failure here. ASSERT in a helper returns from
  // the helper only: the test is marked as failed but carries on after the call.
  lb::GameObject* object = engine.Find(path);
  ASSERT_NE(object, nullptr) << path;
  ASSERT_TRUE(object->activeInHierarchy()) << path;
  object->GetComponent<lb::Button>()->Press();
}

// The text as displayed, cursor included: a seed being typed ends in "_", as in "4071_", while an
// offered one is shown plain, as in "123". Without the text object the result is empty.
std::string SeedShown(lb::Engine& engine) {
  lb::GameObject* seed = engine.Find("MainMenu/NewGamePanel/Seed");
  return seed ? seed->GetComponent<lb::Text>()->text : "";
}

// The director's draw of a headless `--seed N` school: locked rooms, key places, the body.
lb::Json HeadlessDraw(unsigned seed) {
  // Runs the whole headless program for 3 frames, has it write its state to a file and takes only
  // the "director" part. If the file cannot be read, the result is an empty value.
  const std::string dump = testing_support::ScratchFolder() + "/dump.json";
  const app::ParseResult run = app::ParseCommandLine({"--headless", "--frames", "3", "--seed", std::to_string(seed),
                                                      "--data-dir", testing_support::ScratchFolder(), "--dump", dump});
  EXPECT_TRUE(run.error.empty()) << run.error;
  EXPECT_EQ(app::RunHeadless(run.options), 0);
  lb::DataReader reader(dump);
  return reader.ok() ? reader.document()["director"] : lb::Json();
}

TEST(NewGameScreen, ATypedSeedAndModeAreTheSchoolsAndAreKeptAsTheLastChoice) {
  // Drawn first, so the headless run is over before this test makes its own engine.
  const lb::Json expected = HeadlessDraw(4071);
  auto engine = testing_support::MakeGameEngine(99);
  content::RegisterScenes(*engine);
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  Press(*engine, "MainMenu/NewGameButton");
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(engine->scenes().activeSceneName(), scene_name::MainMenu) << "New game opens its screen first";
  // Typed on the digit pad (touch, gamepad focus, pointer) and on the keyboard: 40 from the pad,
  // 7 and 1 typed, a 9 too many erased.
  Press(*engine, "MainMenu/NewGamePanel/Digit_4");
  Press(*engine, "MainMenu/NewGamePanel/Digit_0");
  lb::Input& input = engine->Get<lb::Input>();
  for (const lb::KeyCode key : {lb::KeyCode::Alpha7, lb::KeyCode::Keypad1, lb::KeyCode::Alpha9}) {
    // One frame down and one frame up, so each key counts as a single new press.
    input.SetKeyState(key, true);
    testing_support::StepFrames(*engine, 1);
    input.SetKeyState(key, false);
    testing_support::StepFrames(*engine, 1);
  }
  // The entry grew 4, 40, 407, 4071, 40719; erasing takes off the last digit and leaves 4071.
  Press(*engine, "MainMenu/NewGamePanel/EraseDigit");
  EXPECT_EQ(SeedShown(*engine), "4071_");
  Press(*engine, "MainMenu/NewGamePanel/Mode_Hard");
  Press(*engine, "MainMenu/NewGamePanel/StartButton");
  ASSERT_TRUE(StepUntilActive(*engine, scene_name::School));
  testing_support::StepFrames(*engine, 2);
  const lb::Json report = engine->DumpState();
  // The whole draw is compared, not just the seed number, so a seed that is stored but not used
  // for the layout would fail.
  EXPECT_EQ(report["director"], expected) << "the typed seed lays out the school as --seed 4071";
  EXPECT_EQ(report["mode"]["name"], "Hard");
  EXPECT_EQ(report["mode"]["seed"], 4071);
  EXPECT_EQ(GameChoice::LastMode(), GameMode::Hard);
  EXPECT_EQ(GameChoice::LastSeed(), 4071u);
}

TEST(NewGameScreen, OffersTheLastChoiceAndTheDaysSeed) {
  auto engine = testing_support::MakeGameEngine();
  // Stored before the menu is loaded, so the screen finds it as the last choice when it opens.
  GameChoice::Remember(GameMode::Easy, 123u);
  content::RegisterScenes(*engine);
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  Press(*engine, "MainMenu/NewGameButton");
  EXPECT_EQ(SeedShown(*engine), "123");
  lb::GameObject* easy = engine->Find("MainMenu/NewGamePanel/Mode_Easy/Text");
  ASSERT_NE(easy, nullptr);
  // The brackets mark the mode that is currently chosen.
  EXPECT_EQ(easy->GetComponent<lb::Text>()->text, "[ Easy ]");
  Press(*engine, "MainMenu/NewGamePanel/DaySeedButton");
  EXPECT_EQ(SeedShown(*engine), std::to_string(GameChoice::DaySeed(std::time(nullptr))));
  // Digits typed past the largest seed are refused.
  for (int i = 0; i < 11; ++i) Press(*engine, "MainMenu/NewGamePanel/Digit_9");
  // Nine of the eleven nines stay and the last two are refused. The first one replaced the day's
  // seed instead of being added to its eight digits.
  EXPECT_EQ(SeedShown(*engine), "999999999_");
  // Held while the panel is open, so its state can still be asked after Back has closed it.
  lb::Ref<lb::GameObject> panel = engine->Find("MainMenu/NewGamePanel");
  ASSERT_TRUE(panel);
  Press(*engine, "MainMenu/NewGamePanel/BackButton");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(engine->scenes().activeSceneName(), scene_name::MainMenu);
}

TEST(NewGameScreen, TheDaysSeedIsTheDateAllDayLong) {
  // 5 January 2027, local time, at 00:00:30 and 23:59:30; the next day is another seed.
  std::tm day{};
  // tm counts years from 1900 and months from 0, so 127 and 0 mean January 2027.
  day.tm_year = 127;
  day.tm_mon = 0;
  day.tm_mday = 5;
  day.tm_sec = 30;
  // Lets mktime work out whether daylight saving time applies.
  day.tm_isdst = -1;
  const std::time_t morning = std::mktime(&day);
  // The seed is the date read as one number: 2027, 01 and 05 give 20270105.
  EXPECT_EQ(GameChoice::DaySeed(morning), 20270105u);
  // 86340 s is 23 h 59 min, which leads from 00:00:30 to 23:59:30 on the same day. 86400 s reaches
  // 00:00:30 on the next day, and the seed goes up by one.
  EXPECT_EQ(GameChoice::DaySeed(morning + 86340), 20270105u);
  EXPECT_EQ(GameChoice::DaySeed(morning + 86400), 20270106u);
}

TEST(NewGameScreen, KeysAndAPadReachTheModesAndTheDigits) {
  auto engine = testing_support::MakeGameEngine();
  content::RegisterScenes(*engine);
  // A language chosen before: the first launch's language list stays shut.
  LanguageManager::StoreLanguage(0);
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  testing_support::StepFrames(*engine, 1);
  Press(*engine, "MainMenu/NewGameButton");
  lb::Input& input = engine->Get<lb::Input>();
  const auto tap = [&](lb::KeyCode key) {
    input.SetKeyState(key, true);
    testing_support::StepFrames(*engine, 1);
    input.SetKeyState(key, false);
    testing_support::StepFrames(*engine, 1);
  };
  // Gives the name of the focused object, or an empty string when nothing has focus, so a lost
  // focus fails the comparison instead of crashing.
  const auto focused = [&] {
    const lb::GameObject* g = engine->Get<lb::EventSystem>().currentSelectedGameObject();
    return g ? g->name() : std::string();
  };
  EXPECT_EQ(focused(), "StartButton");
  // Up from Start: the digit pad, then the seed's buttons, then the modes.
  std::string reached;
  // rfind with position 0 tests for a prefix. The limit of six presses ends the walk if the focus
  // never reaches a mode button.
  for (int i = 0; i < 6 && reached.rfind("Mode_", 0) != 0; ++i) {
    tap(lb::KeyCode::UpArrow);
    reached = focused();
    // Return on a digit passed on the way types it, which the last check of this test relies on.
    if (reached.rfind("Digit_", 0) == 0) tap(lb::KeyCode::Return);
  }
  ASSERT_EQ(reached.rfind("Mode_", 0), 0u) << "focus ended on \"" << reached << "\"";
  tap(lb::KeyCode::Return);
  // Drops the 5 characters of "Mode_": from "Mode_Hard" it keeps "Hard", so the label must read "[
  // Hard ]". Whichever mode the focus lands on will do.
  const std::string mode = reached.substr(5);
  EXPECT_EQ(engine->Find("MainMenu/NewGamePanel/" + reached + "/Text")->GetComponent<lb::Text>()->text,
            "[ " + mode + " ]");
  EXPECT_NE(SeedShown(*engine).find('_'), std::string::npos) << "a digit was typed from the pad";
}

}  // namespace
