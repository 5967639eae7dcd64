#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// Steps frames until `scene` is active; the level's data is prepared on a worker thread.
bool StepUntilActive(lb::Engine& engine, const char* scene) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine.scenes().activeSceneName() != scene && std::chrono::steady_clock::now() < deadline) {
    testing_support::StepFrames(engine, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return engine.scenes().activeSceneName() == scene;
}

TEST(MenuFlow, NewGameGoesThroughTheLoadingSceneIntoTheSchool) {
  auto engine = testing_support::MakeGameEngine();
  content::RegisterScenes(*engine);
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  lb::GameObject* newGame = engine->Find("MainMenu/NewGameButton");
  ASSERT_NE(newGame, nullptr);
  newGame->GetComponent<lb::Button>()->Press();
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(engine->scenes().activeSceneName(), scene_name::Loading);
  EXPECT_EQ(lb::PlayerPrefs::GetString("LevelToLoad"), scene_name::School);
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
  engine->Find("MainMenu/QuitButton")->GetComponent<lb::Button>()->Press();
  EXPECT_TRUE(engine->quitRequested());
}

TEST(MenuFlow, LoadingAnUnknownLevelFallsBackToTheMenuWithAnError) {
  auto engine = testing_support::MakeEngine();
  content::RegisterScenes(*engine);
  lb::PlayerPrefs::SetString("LevelToLoad", "NoSuchLevel");
  lb::LogCapture log;
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::Loading));
  EXPECT_TRUE(StepUntilActive(*engine, scene_name::MainMenu));
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "NoSuchLevel"));
}

}  // namespace
