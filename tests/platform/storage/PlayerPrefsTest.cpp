// Stored preferences across a restart and over a corrupt file.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestEngine.h"

namespace {

// Values are set through PlayerPrefs, saved to prefs.json in a scratch folder, and read again
// after the in-memory store has been dropped. The store and the data folder are static, so each
// test begins and ends with a change of folder followed by a reload. The file is loaded at the
// first access after a reload, so a test that watches the log has to start its capture before that
// access. Changes stay in memory until Save is called.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing_support::ScratchFolder();
    // The folder must be set before the reload, so that the next load looks in the scratch folder.
    lb::AppFolders::SetDataFolderOverride(folder);
    lb::PlayerPrefs::ReloadForTests();
  }
  void TearDown() override {
    lb::AppFolders::SetDataFolderOverride("");
    lb::PlayerPrefs::ReloadForTests();
  }
  // A new process: nothing in memory, the same data folder.
  static void Restart() { lb::PlayerPrefs::ReloadForTests(); }
  std::string folder;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
  lb::PlayerPrefs::SetString("LevelToLoad", "Level1");
  lb::PlayerPrefs::SetInt("LoadGame", 1);
  lb::PlayerPrefs::SetFloat("mouseSensitive", 0.1f);
  // Letters outside ASCII and quotes must pass through the JSON escaping and back.
  lb::PlayerPrefs::SetString("Language", "Česky \"quoted\"");
  lb::PlayerPrefs::SetInt("Gone", 5);
  // The key is removed before the save, so it must not reach the file.
  lb::PlayerPrefs::DeleteKey("Gone");
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  EXPECT_EQ(lb::PlayerPrefs::FilePath(), folder + "prefs.json");

  Restart();
  EXPECT_EQ(lb::PlayerPrefs::GetString("LevelToLoad"), "Level1");
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 1);
  EXPECT_EQ(lb::PlayerPrefs::GetFloat("mouseSensitive", 0.5f), 0.1f);
  EXPECT_EQ(lb::PlayerPrefs::GetString("Language"), "Česky \"quoted\"");
  EXPECT_FALSE(lb::PlayerPrefs::HasKey("Gone"));
  // A value read as another type gives the default; the key keeps its own value.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("mouseSensitive", -1), -1);
  // Even a stored integer is not converted when asked for as a float.
  EXPECT_EQ(lb::PlayerPrefs::GetFloat("LoadGame", 2.5f), 2.5f);
  EXPECT_EQ(lb::PlayerPrefs::GetString("Missing", "fallback"), "fallback");
  // Unsaved changes do not survive.
  lb::PlayerPrefs::SetInt("LoadGame", 0);
  Restart();
  // The value 0 set above was lost with the memory; the file still holds 1.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 1);
  lb::PlayerPrefs::DeleteAll();
  // DeleteAll clears the store in memory, and it takes this save to clear the file as well.
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(lb::PlayerPrefs::HasKey("LevelToLoad"));
}

TEST_F(PlayerPrefsTest, MissingFileStartsEmptyWithoutComplaint) {
  lb::LogCapture log;
  EXPECT_FALSE(lb::PlayerPrefs::HasKey("LevelToLoad"));
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame", 7), 7);
  EXPECT_EQ(log.Count(lb::LogLevel::Error) + log.Count(lb::LogLevel::Warning), 0);
}

TEST_F(PlayerPrefsTest, CorruptFileLogsOneErrorStartsEmptyAndStaysUntilTheNextSave) {
  const std::string path = folder + "prefs.json";
  // The three texts fail in different ways: JSON cut short, valid JSON that is not an object, and
  // binary bytes. The last is given its length of 9 because it starts with a NUL, which would
  // otherwise end the string at once.
  for (const std::string& corrupt :
       {std::string("{\"LoadGame\": 1,"), std::string("[1, 2]"), std::string("\x00\x01garbage", 9)}) {
    std::string error;
    ASSERT_TRUE(lb::FileSystem::WriteAllText(path, corrupt, error)) << error;
    Restart();
    // A new capture in each round keeps the count at one error per load, and it starts before the
    // read that triggers the load.
    lb::LogCapture log;
    EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame", -1), -1);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, path)) << "the error names the file";
    // The game goes on with an empty store; the bad file is kept until something is saved.
    lb::PlayerPrefs::SetInt("LoadGame", 0);
    std::string onDisk;
    ASSERT_TRUE(lb::FileSystem::ReadAllText(path, onDisk, error));
    EXPECT_EQ(onDisk, corrupt);
  }
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  Restart();
  // The default of -1 shows that the 0 really came from the file.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame", -1), 0);
}

TEST_F(PlayerPrefsTest, EntriesOfAnotherTypeAreSkippedOneByOne) {
  std::string error;
  // "odd" is an array and "big" is 99999999999, beyond the 2147483647 that a 32-bit int can hold.
  // Each costs one warning and its own entry, and the good entries on both sides of them still
  // load.
  ASSERT_TRUE(lb::FileSystem::WriteAllText(
      folder + "prefs.json", R"({"LoadGame": 1, "odd": [1], "big": 99999999999, "Language": "en"})", error));
  lb::LogCapture log;
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 1);
  EXPECT_EQ(lb::PlayerPrefs::GetString("Language"), "en");
  EXPECT_FALSE(lb::PlayerPrefs::HasKey("odd"));
  EXPECT_FALSE(lb::PlayerPrefs::HasKey("big"));
  EXPECT_EQ(log.Count(lb::LogLevel::Warning), 2);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

TEST_F(PlayerPrefsTest, SaveCreatesTheDataFolderAndLeavesNoTemporaryFile) {
  // Two levels are missing, so the save has to create the parent folder as well.
  const std::string nested = folder + "deeper/still/";
  lb::AppFolders::SetDataFolderOverride(nested);
  // The fixture reloaded for the outer folder, so the store is dropped again after the change of
  // folder.
  Restart();
  lb::PlayerPrefs::SetInt("LoadGame", 1);
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  EXPECT_EQ(lb::FileSystem::List(nested), (std::vector<std::string>{"prefs.json"}));
}

}  // namespace
