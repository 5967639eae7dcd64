/*
 * Readies the state a level fixture relies on: a settings file on disk and clips registered by
 * name. MakeGameEngine ties the steps together, running FirstStart before it creates the engine it
 * hands out, since FirstStart builds and destroys an engine of its own. The data folder override
 * and the config store are shared by the whole process, so the order of waits and resets matters.
 */
#include "support/game/FirstStart.h"

#include <gtest/gtest.h>

#include "bindings/InputController.h"
#include "config/ConfigHandler.h"
#include "config/ConfigManager.h"
#include "content/MenuScenes.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonFile.h"
#include "support/TestEngine.h"

namespace testing_support {

void FirstStart(const std::string& dataFolder) {
  namespace cfg = Halvarn::Configuration;
  if (!dataFolder.empty()) lb::AppFolders::SetDataFolderOverride(dataFolder);
  lb::AppFolders::EnsureExist();
  // A write still in progress could make the file look missing below, so it is finished first.
  cfg::ConfigManager::WaitForWrites();
  if (lb::FileSystem::Exists(cfg::ConfigManager::GetFolderPath(cfg::FilePath::GameDataPath) + "GameConfig.cfg")) {
    if (!dataFolder.empty()) lb::AppFolders::SetDataFolderOverride("");
    return;
  }
  cfg::ConfigManager::Reset();
  {
    // This scope ends before the Reset below, so the menu's engine is gone when the store is
    // cleared.
    lb::LogCapture capture;
    auto engine = MakeEngine();
    engine->BeginSceneBuild();
    content::BuildMainMenu(*engine);
    engine->EndSceneBuild();
    StepFrames(*engine, 1);
    cfg::ConfigManager::WaitForWrites();
    for (const lb::LogEntry& e : capture.Entries()) {
      // Info entries pass; anything else must be one of the two first-start messages.
      const bool expected = e.level == lb::LogLevel::Info ||
                            e.text.find("does not exist in the Data folder") != std::string::npos ||
                            e.text == "Input Error: There are no \"Input\" section in Config File!";
      EXPECT_TRUE(expected) << "the first start's menu logged: " << e.text;
    }
  }
  cfg::ConfigManager::Reset();
  if (!dataFolder.empty()) lb::AppFolders::SetDataFolderOverride("");
}

void RegisterGameClips(lb::Engine& engine) {
  lb::Json recipes;
  std::string error;
  // A failed ASSERT returns from this function only: the caller goes on with no clips registered.
  ASSERT_TRUE(lb::JsonFile::Read(lb::AssetPaths::Resolve("sounds/recipes.json"), recipes, error)) << error;
  lb::AudioLibrary& library = engine.Get<lb::AudioLibrary>();
  for (const lb::Json& clip : recipes["clips"])
    library.Register(clip["name"].get<std::string>(), clip.value("length", 1.0f));
}

void GiveBindingsASettingsStore(lb::GameObject& playerRig) {
  auto* bindings = playerRig.GetComponentInChildren<InputController>(true);
  ASSERT_NE(bindings, nullptr) << "no bindings under " << playerRig.name();
  // An existing store is reused, so a second call adds no second one.
  ConfigHandler* store = bindings->gameObject().GetComponent<ConfigHandler>();
  if (!store) store = bindings->gameObject().AddComponent<ConfigHandler>();
  bindings->configHandler = store;
}

std::unique_ptr<lb::Engine> MakeGameEngine(unsigned seed) {
  FirstStart();
  auto engine = MakeEngine(seed);
  RegisterGameClips(*engine);
  return engine;
}

}  // namespace testing_support
