// Scene registry, loading now and in the background, objects that survive scene changes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "support/TestEngine.h"

namespace {

// Registration order gives Menu index 0 and Level index 1. With a release flag, Level's loader
// blocks until the flag is true; with null it returns at once. The flag is held by pointer and
// must live as long as a load may run.
void RegisterTwoScenes(lb::Engine& engine, std::atomic<bool>* release = nullptr) {
  engine.scenes().Register(
      {"Menu", nullptr, [](lb::Engine& e, const std::shared_ptr<const void>&) { e.CreateGameObject("title"); }});
  engine.scenes().Register({"Level",
                            [release]() -> std::shared_ptr<const void> {
                              while (release && !release->load())
                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                              return std::make_shared<const int>(42);
                            },
                            [](lb::Engine& e, const std::shared_ptr<const void>& data) {
                              // The loader's data arrives as an untyped pointer, so this cast must
                              // name the type that was made above. The object name "level-42"
                              // shows that the value came through.
                              e.CreateGameObject("level-" + std::to_string(*static_cast<const int*>(data.get())));
                            }});
}

TEST(Scenes, RegistryByNameAndIndexAndDeferredLoad) {
  auto engine = testing_support::MakeEngine();
  RegisterTwoScenes(*engine);
  EXPECT_EQ(engine->scenes().IndexOf("Level"), 1);
  EXPECT_EQ(engine->scenes().NameOf(0), "Menu");
  ASSERT_TRUE(engine->scenes().LoadSceneNow("Menu"));
  lb::GameObject* keeper = engine->CreateGameObject("music");
  engine->DontDestroyOnLoad(keeper);
  // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
  // where a plain pointer could not.
  lb::Ref<lb::GameObject> title(engine->Find("title"));

  ASSERT_TRUE(engine->scenes().LoadScene(1));
  EXPECT_TRUE(title) << "the change happens at the end of the frame";
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(title);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Level");
  EXPECT_NE(engine->Find("level-42"), nullptr);
  EXPECT_EQ(engine->Find("music"), keeper);

  lb::LogCapture log;
  EXPECT_FALSE(engine->scenes().LoadScene("Nowhere"));
  // Only indices 0 and 1 are registered. Each refused load logs one error.
  EXPECT_FALSE(engine->scenes().LoadScene(7));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
}

TEST(Scenes, BackgroundLoadReportsProgressAndWaitsForActivation) {
  auto engine = testing_support::MakeEngine();
  std::atomic<bool> release{false};
  RegisterTwoScenes(*engine, &release);
  ASSERT_TRUE(engine->scenes().LoadSceneNow("Menu"));
  auto op = engine->scenes().LoadSceneAsync("Level");
  ASSERT_TRUE(op);
  // Set before the first step, so that finished data cannot switch the scene during the checks.
  op->allowSceneActivation = false;
  testing_support::StepFrames(*engine, 3);
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  release = true;
  // The loader finishes on the real clock, so the test polls. The limit of 1000 rounds makes a
  // stuck load fail the check below instead of looping here forever.
  for (int i = 0; i < 1000 && op->progress() < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine->Step(1.0f / 60.0f);
  }
  // Progress rests at 0.9 once the data is ready; the remainder comes with activation, so the Menu
  // scene stays active however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  testing_support::StepFrames(*engine, 5);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine->scenes().activeSceneName(), "Menu");
  op->allowSceneActivation = true;
  engine->Step(1.0f / 60.0f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Level");
}

}  // namespace
