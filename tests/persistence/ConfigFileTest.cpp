/*
 * Checks the settings file from both ends: ConfigManager's parsing, typed reads and rewrites, and
 * the ConfigHandler component that picks the file when a scene is built. ConfigManager keeps its
 * state statically, so the fixture resets it around each test and points the data folder at
 * scratch space. Most tests write a file, choose it with SetFilename, change values and compare
 * the exact text on disk. Writes finish in the background, so ReadFile waits for them first. The
 * scene tests build a level or menu object and judge the handler by its flags and by the level of
 * its log lines.
 */
#include <gtest/gtest.h>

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
using Halvarn::Configuration::Section;

namespace {

// Gives each test an empty configuration and its own data folder. The manager, the folder override
// and the preferences are all shared across the process, so TearDown has to undo what SetUp
// changed.
class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigManager::Reset();
    lb::AppFolders::SetDataFolderOverride(testing_support::ScratchFolder());
    lb::PlayerPrefs::ReloadForTests();
    // Must come after the override, because this path is built from the data folder in force at
    // the time of the call.
    folder = ConfigManager::GetFolderPath(FilePath::GameDataPath);
    ASSERT_TRUE(lb::FileSystem::CreateFolders(folder));
  }
  void TearDown() override {
    ConfigManager::Reset();
    lb::AppFolders::SetDataFolderOverride("");
    lb::PlayerPrefs::ReloadForTests();
  }
  void WriteFile(const std::string& text, const std::string& name = "GameConfig.cfg") {
    std::string error;
    // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
    // returning void. ReadFile returns a string and therefore uses EXPECT.
    ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + name, text, error)) << error;
  }
  std::string ReadFile(const std::string& name = "GameConfig.cfg") {
    // Without this wait the test could read the text from before the latest change, or find no
    // file yet.
    ConfigManager::WaitForWrites();
    std::string text, error;
    EXPECT_TRUE(lb::FileSystem::ReadAllText(folder + name, text, error)) << error;
    return text;
  }
  std::string folder;
};

TEST_F(ConfigFileTest, ReadsSectionsKeysAndTypedValues) {
  // Mixes blank lines, spaces around a header, both line endings, an upper-case boolean and a
  // padded number, all of which the reader must accept.
  WriteFile(
      "  [Game]  \n"
      "Volume \"0.5\"\n"
      "\n"
      "[Graphic]\r\n"
      "PostP_Bloom \"TRUE\"\r\n"
      "GraphicQuality \" 3 \"\n"
      "[Input]\n"
      "Use \"E\"\n"
      "Zoom \"Mouse1\"\n");
  ConfigManager::SetFilename("GameConfig");
  EXPECT_EQ(ConfigManager::fullPath(), folder + "GameConfig.cfg");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Volume").value_or(""), "0.5");
  EXPECT_FLOAT_EQ(ConfigManager::Deserialize<float>("Game", "Volume"), 0.5f);
  EXPECT_TRUE(ConfigManager::Deserialize<bool>("Graphic", "PostP_Bloom"));
  EXPECT_EQ(ConfigManager::Deserialize<int>("Graphic", "GraphicQuality"), 3);
  EXPECT_EQ(ConfigManager::Deserialize<lb::KeyCode>("Input", "Use"), lb::KeyCode::E);
  EXPECT_EQ(ConfigManager::Deserialize<lb::KeyCode>("Input", "Zoom"), lb::KeyCode::Mouse1);
  // Sections and keys keep file order; the key cache lists every key read.
  ASSERT_EQ(ConfigManager::ConfigDictionary().size(), 3u);
  EXPECT_EQ(ConfigManager::ConfigDictionary().begin()->first, "Game");
  EXPECT_EQ(ConfigManager::GetKeysCount(), 5);
  // Key indexes run across sections in file order: Volume is 0, PostP_Bloom is 1 and
  // GraphicQuality is 2.
  EXPECT_EQ(ConfigManager::GetKey(2), "GraphicQuality");
  // An index past the end gives an empty string instead of failing.
  EXPECT_EQ(ConfigManager::GetKey(99), "");
}

TEST_F(ConfigFileTest, MalformedLinesAreSkippedWithOneErrorAndTheRestIsRead) {
  WriteFile(
      "orphan \"before any section\"\n"
      "[Game]\n"
      "no quote here\n"
      "\"empty key\"\n"
      "Empty \"\"\n"
      "Volume \"0.25\" trailing text\n");
  lb::LogCapture log;
  ConfigManager::SetFilename("GameConfig");
  // The bad lines are summed up in one error. The three counted are the orphan, the line with no
  // quote and the one with no key; the empty value is dropped without being counted, and text
  // after the closing quote is tolerated.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "3 malformed line(s)"));
  EXPECT_FLOAT_EQ(ConfigManager::Deserialize<float>("Game", "Volume"), 0.25f);
  EXPECT_FALSE(ConfigManager::ContainsSectionKey("Game", "Empty"));  // empty values are not kept
  EXPECT_EQ(ConfigManager::GetSectionKeys("Game"), 1);
}

TEST_F(ConfigFileTest, MissingValuesGiveZerosAndDebugLines) {
  ConfigManager::SetFilename("GameConfig");
  ConfigManager::EnableDebugging(true);
  // No file was written, so the section is made in memory. That separates a missing key in a known
  // section from a missing section, and each has its own debug line.
  ConfigManager::CreateSection("Game");
  // Starts after the setup calls so that only lines from the reads below are captured.
  lb::LogCapture log;
  EXPECT_EQ(ConfigManager::Deserialize<int>("Game", "Missing"), 0);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Info, "<color=yellow>No key in this section found</color>"));
  EXPECT_FALSE(ConfigManager::Deserialize<bool>("Nope", "Missing"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Info, "<color=yellow>No section with this name found</color>"));
  EXPECT_EQ(ConfigManager::Deserialize<lb::KeyCode>("Nope", "Use"), lb::KeyCode::None);
  // A value that does not convert reads as zero too.
  ConfigManager::Serialize("Game", "Volume", "loud");
  EXPECT_EQ(ConfigManager::Deserialize<float>("Game", "Volume"), 0.0f);
}

TEST_F(ConfigFileTest, WritingAppendsSectionsReplacesLineBreaksAndRemovesEmptiedSections) {
  WriteFile("[Game]\nVolume \"0.5\"\n");
  ConfigManager::SetFilename("GameConfig");
  ConfigManager::Serialize("Input", "Use", "E");
  // A new section goes at the end, set off by a blank line, and the existing text is left as it
  // was.
  EXPECT_EQ(ReadFile(), "[Game]\nVolume \"0.5\"\n\n[Input]\nUse \"E\"\n");

  ConfigManager::Serialize("Game", "Note", "two\nlines");
  // A new key joins the end of its own section even though another section follows it.
  EXPECT_EQ(ReadFile(), "[Game]\nVolume \"0.5\"\nNote \"two lines\"\n\n[Input]\nUse \"E\"\n");
  // Dropping the state and choosing the file again forces a read from disk, so the value below is
  // not simply the one still in memory.
  ConfigManager::Reset();
  ConfigManager::SetFilename("GameConfig");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Note").value_or(""), "two lines");

  // Removing the only key of a section takes its header out too; rewrites are compact.
  ConfigManager::RemoveSectionKey("Input", "Use");
  EXPECT_EQ(ReadFile(), "[Game]\nVolume \"0.5\"\nNote \"two lines\"\n");
  ConfigManager::RemoveSectionKey("Missing", "Use");  // nothing happens
  ConfigManager::Serialize("Graphic", Section{});     // an empty map changes nothing
  EXPECT_FALSE(ConfigManager::ContainsSection("Graphic"));
  ConfigManager::Serialize("Input", "Use", "F");
  ConfigManager::RemoveSection("Game");
  // Input was emptied and removed earlier, so this also shows that a removed section can be
  // created again.
  EXPECT_EQ(ReadFile(), "[Input]\nUse \"F\"\n");
}

TEST_F(ConfigFileTest, LineBreaksInValuesBecomeOneSpaceInEveryRewrite) {
  ConfigManager::SetFilename("GameConfig");
  ConfigManager::Serialize("Game", "Unix", "two\nlines");
  // The two-character break must become one space, not two, or this value would differ from its
  // neighbours.
  ConfigManager::Serialize("Game", "Windows", "two\r\nlines");
  ConfigManager::Serialize("Game", "Mac", "two\rlines");
  const std::string expected = "[Game]\nUnix \"two lines\"\nWindows \"two lines\"\nMac \"two lines\"\n";
  EXPECT_EQ(ReadFile(), expected);
  // A removal rewrites compactly; the values must still be one line each.
  ConfigManager::Serialize("Input", "Use", "E");
  // Adding a section and removing it again leaves the content unchanged but sends the file through
  // the removal rewrite.
  ConfigManager::RemoveSection("Input");
  EXPECT_EQ(ReadFile(), expected);
  ConfigManager::Reset();
  ConfigManager::SetFilename("GameConfig");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Windows").value_or(""), "two lines");
  // A break that survived into the file would have split a value across lines and spoiled this
  // count of three.
  EXPECT_EQ(ConfigManager::GetSectionKeys("Game"), 3);
}

TEST_F(ConfigFileTest, SectionMapIsWrittenInMapOrderAndTheLastOfABurstWins) {
  ConfigManager::SetFilename("GameConfig");
  Section graphic;
  // Inserted in reverse alphabetical order, so the expected text shows that a Section keeps
  // insertion order and does not sort its keys.
  graphic["PostP_Grain"] = "True";
  graphic["Antialiasing"] = "2";
  ConfigManager::Serialize("Graphic", graphic);
  // Makes 201 changes in a row, from 0 to 200. How many reach the disk separately is left open, so
  // the test fixes only the final value and asks for at least one completed write.
  for (int i = 0; i <= 200; ++i) ConfigManager::Serialize("Game", "Volume", std::to_string(i));
  EXPECT_EQ(ReadFile(), "[Graphic]\nPostP_Grain \"True\"\nAntialiasing \"2\"\n\n[Game]\nVolume \"200\"\n");
  EXPECT_GE(ConfigManager::CompletedWrites(), 1);
}

TEST_F(ConfigFileTest, FileNamesAndFolders) {
  EXPECT_EQ(ConfigManager::CheckExtension("GameConfig"), "GameConfig.cfg");
  // The extension is added only when the name has none; an existing one is kept.
  EXPECT_EQ(ConfigManager::CheckExtension("custom.ini"), "custom.ini");
  EXPECT_EQ(ConfigManager::GetFolderPath(FilePath::GameDataPath), lb::AppFolders::dataPath() + "Data/");
  EXPECT_EQ(ConfigManager::GetFolderPath(FilePath::DocumentsPath), lb::AppFolders::documentsPath());

  WriteFile("[Game]\nVolume \"1\"\n", "custom.ini");
  ConfigManager::SetFilename("custom.ini");
  EXPECT_EQ(ConfigManager::fullPath(), folder + "custom.ini");
  EXPECT_TRUE(ConfigManager::ExistFile("custom.ini"));
  // Only custom.ini has been written so far; GameConfig.cfg does not appear until the next
  // WriteFile.
  EXPECT_FALSE(ConfigManager::ExistFile("GameConfig"));

  WriteFile("[Game]\nVolume \"1\"\n");
  // Both names are given without an extension, and the copy still ends up on disk as Backup.cfg.
  ConfigManager::DuplicateFile(FilePath::GameDataPath, "GameConfig", "Backup");
  EXPECT_TRUE(lb::FileSystem::Exists(folder + "Backup.cfg"));
  ConfigManager::RemoveFile(FilePath::GameDataPath, "Backup");
  EXPECT_FALSE(lb::FileSystem::Exists(folder + "Backup.cfg"));
}

// --- the scene component ---

lb::GameObject* MakeConfigObject(lb::Engine& engine, bool inLevel) {
  // Builds the object as a level or as the menu, which differ in name and in having a game
  // manager. By the time this returns the handler has already looked for its file: callers read
  // Error and firstStart without stepping a frame, and start their LogCapture before the call.
  engine.BeginSceneBuild();
  lb::GameObject* object = engine.CreateGameObject(inLevel ? scene_object::GameManager : scene_object::MenuConfig);
  if (inLevel) object->AddComponent<Drevn_GameManager>();
  object->AddComponent<ConfigHandler>();
  engine.EndSceneBuild();
  return object;
}

TEST_F(ConfigFileTest, GarbageFileInALevelIsOneErrorAndDefaults) {
  std::string garbage = "\x89PNG\r\n\x1a\n";
  // Since 37 is odd, the 64 products give 64 different bytes, starting with a zero byte; i = 7
  // gives 259 % 256 = 3. Appending them one at a time keeps that zero inside the string.
  for (int i = 0; i < 64; ++i) garbage += static_cast<char>((i * 37) % 256);
  garbage += "\n[[[\n\xff\xfe\xfd\n";
  WriteFile(garbage);
  auto engine = testing_support::MakeEngine();
  lb::LogCapture log;
  lb::GameObject* manager = MakeConfigObject(*engine, true);
  // Running a few frames shows that the error is reported once and not again on each frame.
  testing_support::StepFrames(*engine, 3);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "Config Error: "));
  EXPECT_FALSE(manager->GetComponent<ConfigHandler>()->Error);  // the file exists, it is just unusable
  EXPECT_FALSE(ConfigManager::ContainsSection("Game"));
  EXPECT_EQ(ConfigManager::GetKeysCount(), 0);
}

// A fresh data folder has neither the file nor the preferences: the file's absence is told at
// info level. Once the game has run (the preference is stored) a missing file is an error in a
// level and a warning in the menu, which creates it.
TEST_F(ConfigFileTest, MissingFileIsInfoOnAFirstStartThenAnErrorInALevelAndAWarningInTheMenu) {
  {
    // Each block has its own engine and log capture, so messages from one start cannot be counted
    // in the next.
    auto engine = testing_support::MakeEngine();
    lb::LogCapture log;
    lb::GameObject* manager = MakeConfigObject(*engine, true);
    EXPECT_TRUE(manager->GetComponent<ConfigHandler>()->Error);
    EXPECT_TRUE(manager->GetComponent<ConfigHandler>()->firstStart);
    EXPECT_EQ(log.Count(lb::LogLevel::Error) + log.Count(lb::LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains(lb::LogLevel::Info, "Config Error: GameConfig does not exist in the Data folder!"));
  }
  // Stands in for an earlier run: the stored preference is what turns off firstStart, while the
  // file is still absent.
  lb::PlayerPrefs::SetString("GameConfig", "GameConfig");
  {
    // The static configuration outlives the engine of the previous block, so it has to be cleared
    // by hand.
    ConfigManager::Reset();
    auto engine = testing_support::MakeEngine();
    lb::LogCapture log;
    lb::GameObject* manager = MakeConfigObject(*engine, true);
    EXPECT_FALSE(manager->GetComponent<ConfigHandler>()->firstStart);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Config Error: GameConfig does not exist in the Data folder!"));
  }
  {
    ConfigManager::Reset();
    auto engine = testing_support::MakeEngine();
    lb::LogCapture log;
    lb::GameObject* menu = MakeConfigObject(*engine, false);
    // The flag is set in the menu as well; only the log level differs from the level case.
    EXPECT_TRUE(menu->GetComponent<ConfigHandler>()->Error);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, "Config will be created automatically."));
    EXPECT_EQ(lb::PlayerPrefs::GetString("GameConfig"), "GameConfig");
    // The first write creates the file.
    menu->GetComponent<ConfigHandler>()->Serialize("Game", "Volume", "0.75");
    EXPECT_EQ(ReadFile(), "[Game]\nVolume \"0.75\"\n");
  }
}

TEST_F(ConfigFileTest, LevelTakesTheFileNameFromThePreference) {
  // Has to be stored before the object is built, because the handler takes its file name from the
  // preference during the build.
  lb::PlayerPrefs::SetString("GameConfig", "Other");
  WriteFile("[Game]\nSensitivity \"2.5\"\n", "Other.cfg");
  auto engine = testing_support::MakeEngine();
  lb::LogCapture log;
  lb::GameObject* manager = MakeConfigObject(*engine, true);
  ConfigHandler* handler = manager->GetComponent<ConfigHandler>();
  // The name is kept as stored, without an extension, while the file it opens is Other.cfg.
  EXPECT_EQ(handler->ConfigName, "Other");
  EXPECT_FALSE(handler->Error);
  EXPECT_FLOAT_EQ(handler->Deserialize<float>("Game", "Sensitivity"), 2.5f);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

}  // namespace
