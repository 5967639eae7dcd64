// Hostile config names and files: a stored name must not lead out of the config folder, and big
// files read in time that grows with their size and stop at the reader's limits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "config/ConfigManager.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestEngine.h"

using Halvarn::Configuration::ConfigManager;
using Halvarn::Configuration::FilePath;
using Halvarn::Configuration::MaxConfigBytes;
using Halvarn::Configuration::MaxConfigEntries;

namespace {

class HostileConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigManager::Reset();
    root = testing_support::ScratchFolder();
    lb::AppFolders::SetDataFolderOverride(root + "one/two/");
    lb::PlayerPrefs::ReloadForTests();
    folder = ConfigManager::GetFolderPath(FilePath::GameDataPath);
    ASSERT_TRUE(lb::FileSystem::CreateFolders(folder));
  }
  void TearDown() override {
    ConfigManager::Reset();
    lb::AppFolders::SetDataFolderOverride("");
    lb::PlayerPrefs::ReloadForTests();
  }
  lb::GameObject* MakeConfigObject(lb::Engine& engine, bool inLevel) {
    engine.BeginSceneBuild();
    lb::GameObject* object = engine.CreateGameObject(inLevel ? scene_object::GameManager : scene_object::MenuConfig);
    if (inLevel) object->AddComponent<Drevn_GameManager>();
    object->AddComponent<ConfigHandler>();
    engine.EndSceneBuild();
    return object;
  }
  // Every regular file under the scratch root, as paths relative to it.
  std::vector<std::string> FilesUnderRoot() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string root, folder;
};

TEST_F(HostileConfigTest, AStoredNameThatIsNoPlainFileNameIsRefusedAndNeverSavedBack) {
  const std::string tooLong(ConfigManager::MaxFileNameBytes + 1, 'a');
  const std::string bad[] = {"../../victim.txt",
                             "../victim",
                             "..",
                             "sub/GameConfig",
                             "/tmp/absolute.cfg",
                             "back\\slash",
                             std::string("Game\0../../x", 12),
                             "line\nbreak",
                             tooLong};
  for (const std::string& name : bad) {
    ConfigManager::Reset();
    ASSERT_TRUE(lb::FileSystem::Delete(folder + "GameConfig.cfg"));
    lb::PlayerPrefs::SetString("GameConfig", name);
    auto engine = testing_support::MakeEngine();
    lb::LogCapture log;
    ConfigHandler* handler = MakeConfigObject(*engine, true)->GetComponent<ConfigHandler>();
    handler->Serialize("Game", "Volume", "0.5");
    ConfigManager::WaitForWrites();
    EXPECT_EQ(handler->ConfigName, "GameConfig") << name;
    EXPECT_EQ(ConfigManager::fullPath(), folder + "GameConfig.cfg") << name;
    // One error about the name (the missing default file is the other).
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 2) << name;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "not a plain file name")) << name;
    EXPECT_EQ(lb::PlayerPrefs::GetString("GameConfig"), "GameConfig") << "the bad name is not kept to be saved";
    EXPECT_EQ(FilesUnderRoot(), (std::vector<std::string>{"one/two/Data/GameConfig.cfg"})) << name;
  }
}

// A folder or a pipe where the settings file should be is one error saying what is there (it was
// reported as no file at all), and the defaults are used.
TEST_F(HostileConfigTest, AFolderOrAPipeInTheFilesPlaceIsReportedAsSuch) {
  for (const bool pipe : {false, true}) {
    ConfigManager::Reset();
    std::filesystem::remove_all(folder + "GameConfig.cfg");
    if (pipe)
      ASSERT_EQ(::mkfifo((folder + "GameConfig.cfg").c_str(), 0600), 0);
    else
      std::filesystem::create_directories(folder + "GameConfig.cfg");
    auto engine = testing_support::MakeEngine();
    lb::LogCapture log;
    MakeConfigObject(*engine, true);
    EXPECT_EQ(log.CountText(lb::LogLevel::Error, "Config Error: " + folder +
                                                     "GameConfig.cfg is not a regular file (a folder, a pipe or a "
                                                     "device); the defaults are used"),
              1)
        << pipe;
    EXPECT_FALSE(log.ContainsSubstring(lb::LogLevel::Error, "does not exist")) << pipe;
    EXPECT_FALSE(ConfigManager::ContainsSection("Game")) << pipe;
  }
  std::filesystem::remove_all(folder + "GameConfig.cfg");
}

TEST_F(HostileConfigTest, TheMenuStoresOnlyAPlainName) {
  for (const char* good : {"Other", "custom.ini", "My Config 2"}) {
    std::string why;
    EXPECT_TRUE(ConfigManager::IsPlainFileName(good, why)) << good << ": " << why;
  }
  auto engine = testing_support::MakeEngine();
  engine->BeginSceneBuild();
  lb::GameObject* object = engine->CreateGameObject(scene_object::MenuConfig);
  auto* handler = object->AddComponent<ConfigHandler>();
  handler->ConfigName = "../../victim";  // an authored field set by a bad scene file
  lb::LogCapture log;
  engine->EndSceneBuild();
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "ConfigName is not a plain file name"));
  EXPECT_EQ(lb::PlayerPrefs::GetString("GameConfig"), "GameConfig");
  EXPECT_EQ(ConfigManager::fullPath(), folder + "GameConfig.cfg");

  // The file layer refuses such a name itself: nothing is chosen and changes stay in memory.
  ConfigManager::Reset();
  ConfigManager::SetFilename("../escape");
  EXPECT_EQ(ConfigManager::fullPath(), "");
  ConfigManager::Serialize("Game", "Volume", "1");
  ConfigManager::WaitForWrites();
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Volume").value_or(""), "1");
  EXPECT_FALSE(lb::FileSystem::Exists(root + "one/two/escape.cfg"));
}

std::string ManyKeys(int keys, int keysPerSection) {
  std::string text;
  for (int i = 0; i < keys; ++i) {
    if (i % keysPerSection == 0) text += "[S" + std::to_string(i / keysPerSection) + "]\n";
    text += "K" + std::to_string(i) + " \"" + std::to_string(i) + "\"\n";
  }
  return text;
}

double SecondsToRead(const std::string& text) {
  Halvarn::Configuration::Sections sections;
  const auto start = std::chrono::steady_clock::now();
  Halvarn::Configuration::ParseConfig(text, sections);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(HostileConfigTest, BigFilesReadInLinearTimeAndStopAtTheLimits) {
  // 80,000 keys in one section, or 80,000 sections of one key, took 6 to 7 s when finding a key
  // walked the list, and take about 15 ms now. The bound leaves room for a sanitizer and a slow,
  // busy machine, and none for the walk.
  for (int perSection : {1000000, 1}) EXPECT_LT(SecondsToRead(ManyKeys(80000, perSection)), 2.0) << perSection;

  // 80,000 keys are still read whole and written back in their order.
  std::string error;
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "GameConfig.cfg", ManyKeys(80000, 100), error));
  ConfigManager::SetFilename("GameConfig");
  EXPECT_EQ(ConfigManager::GetKeysCount(), 80000);
  ConfigManager::Serialize("S0", "K0", "changed");
  ConfigManager::WaitForWrites();
  std::string written;
  ASSERT_TRUE(lb::FileSystem::ReadAllText(folder + "GameConfig.cfg", written, error));
  EXPECT_EQ(written.find("[S0]\nK0 \"changed\"\nK1 \"1\"\n"), 0u);
  EXPECT_NE(written.find("K79999 \"79999\"\n"), std::string::npos);

  // Past the entry limit the rest is ignored with one error; past the size limit nothing is read.
  ConfigManager::Reset();
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "GameConfig.cfg", ManyKeys(MaxConfigEntries, 1), error));
  {
    lb::LogCapture log;
    ConfigManager::SetFilename("GameConfig");
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "the rest of the file is ignored"));
    EXPECT_EQ(ConfigManager::GetKeysCount(), MaxConfigEntries / 2);
  }
  ConfigManager::Reset();
  std::string huge = "[Game]\nVolume \"0.5\"\n" + std::string(MaxConfigBytes, '#');
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "GameConfig.cfg", huge, error));
  {
    lb::LogCapture log;
    ConfigManager::SetFilename("GameConfig");
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "the limit for this file"));
    EXPECT_FALSE(ConfigManager::ContainsSection("Game"));
  }
}

}  // namespace
