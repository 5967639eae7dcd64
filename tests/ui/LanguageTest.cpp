// The language tables as shipped, the screens built in each language, and tables that are missing,
// broken or hostile: one clear error and the game stays in English.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "building/SceneNames.h"
#include "config/ConfigManager.h"
#include "content/GameScenes.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMesh.h"
#include "support/TestEngine.h"

namespace {

// Reads the raw file without going through LanguageManager, so the tests compare the game's texts
// with what is on disk. A failed read is recorded but does not stop the caller.
lb::Json ReadTable(const std::string& code) {
  lb::Json table;
  std::string error;
  EXPECT_TRUE(lb::JsonFile::Read(lb::AssetPaths::Resolve("languages/" + code + ".json"), table, error)) << error;
  return table;
}

// Restores English and the asset folder after each test.
class Languages : public ::testing::Test {
 protected:
  // The folder and the preference outlive a test's engine. TearDown also runs after a failed
  // ASSERT, so a test that stops halfway still hands the next one a clean start.
  void TearDown() override {
    LanguageManager::SetFolder("");
    lb::PlayerPrefs::DeleteKey(LanguageManager::kPreference);
  }
};

// Index 0 is English, the reference, so the loop starts at 1. Each table is read twice: through
// ParseTable, which applies the game's own checks, and raw, to compare its keys.
TEST_F(Languages, EveryShippedTableTranslatesEveryEnglishTextAndNothingElse) {
  const lb::Json english = ReadTable("en");
  ASSERT_TRUE(english.is_object());
  for (int i = 1; i < LanguageManager::LanguageCount(); ++i) {
    const std::string code(LanguageManager::Code(i));
    std::string error;
    const auto parsed = LanguageManager::ParseTable(lb::AssetPaths::Resolve("languages/" + code + ".json"), error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->languageName, LanguageManager::NativeName(i));
    const lb::Json table = ReadTable(code);
    for (const char* member : {"strings", "roomSigns"}) {
      // Equal sizes together with every English key being present prove that the key sets match:
      // with three English keys, a table of three that has all of them has no room for a fourth of
      // its own.
      ASSERT_EQ(table[member].size(), english[member].size()) << code << " " << member;
      for (auto it = english[member].begin(); it != english[member].end(); ++it) {
        // Fatal on purpose: the next line reads this entry.
        ASSERT_TRUE(table[member].contains(it.key())) << code << " lacks " << member << " " << it.key();
        EXPECT_FALSE(table[member][it.key()].get<std::string>().empty()) << code << " " << it.key();
      }
    }
    // Dialogues are compared by number only, not text by text.
    EXPECT_EQ(table["dialogues"].size(), english["dialogues"].size()) << code;
    // A translation that equals the English text is a missed one, names and numbers apart.
    EXPECT_NE(table["strings"]["menu.new_game"], english["strings"]["menu.new_game"]) << code;
    EXPECT_NE(table["strings"]["tutorial.body"], english["strings"]["tutorial.body"]) << code;
  }
}

// Runs the menu and then the school in one engine for each language, English included, and
// compares the labels on screen with the raw table.
TEST_F(Languages, EachLanguageRelabelsTheMainMenuAndTheTutorial) {
  for (int i = 0; i < LanguageManager::LanguageCount(); ++i) {
    const std::string code(LanguageManager::Code(i));
    const lb::Json table = ReadTable(code);
    // Set before any scene is built, since the scenes pick their language from this preference.
    lb::PlayerPrefs::SetInt(LanguageManager::kPreference, i);
    lb::LogCapture log;
    auto engine = testing_support::MakeEngine();
    // The game's sounds, as the program loads them: the level plays some at once.
    lb::SoundRecipes::LoadFile(lb::AssetPaths::Resolve("sounds/recipes.json"), engine->Get<lb::AudioLibrary>());
    content::RegisterScenes(*engine);

    ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
    testing_support::StepFrames(*engine, 1);
    const lb::Json menu = LocalizedText::Report(*engine);
    EXPECT_EQ(menu["code"], code);
    EXPECT_EQ(menu["labels"]["menu.new_game"], table["strings"]["menu.new_game"]) << code;
    EXPECT_EQ(menu["labels"]["options.sensitivity"], table["strings"]["options.sensitivity"]) << code;
    lb::GameObject* caption = engine->Find("MainMenu/NewGameButton/Text");
    ASSERT_NE(caption, nullptr);
    // Looks at the button's own text component as well, so the report alone is not taken as proof.
    EXPECT_EQ(caption->GetComponent<lb::Text>()->text, table["strings"]["menu.new_game"].get<std::string>());

    // The menu's first config write must be on disk before the level reads the file, as it is
    // after a loading screen.
    Halvarn::Configuration::ConfigManager::WaitForWrites();
    ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::School));
    testing_support::StepFrames(*engine, 2);
    const lb::Json level = LocalizedText::Report(*engine);
    EXPECT_EQ(level["labels"]["tutorial.body"], table["strings"]["tutorial.body"]) << code;
    EXPECT_EQ(level["labels"]["pause.resume"], table["strings"]["pause.resume"]) << code;
    // The staff room's door sign, in the language (English keeps the room's authored name).
    const std::string staffSign = i == 0 ? "StaffRoom" : table["roomSigns"]["StaffRoom"].get<std::string>();
    int signs = 0;
    // Counts whole matches only: a sign that merely contains the name does not count.
    for (const lb::TextMesh* t : engine->FindObjectsOfType<lb::TextMesh>()) signs += t->text == staffSign ? 1 : 0;
    EXPECT_GE(signs, 1) << code << ": no sign reads " << staffSign;
    // The capture began before the menu was built, so this covers both scenes. Warnings are let
    // through; only errors fail.
    for (const lb::LogEntry& e : log.Entries()) EXPECT_NE(e.level, lb::LogLevel::Error) << code << ": " << e.text;
  }
}

// Puts one bad German table after another in a scratch folder and asks for German. Each must be
// refused with a single error that names the cause, while the English text stays in use.
TEST_F(Languages, AMissingBrokenOrHostileTableLogsOneErrorAndTheGameStaysEnglish) {
  const std::string folder = testing_support::ScratchFolder() + "tables/";
  struct Case {
    const char* what;
    std::string text;  // the German table's content; empty: no file
    const char* says;  // part of the error
  };
  // "missing" and "pipe" both have an empty text; the loop tells them apart by name. "huge" is
  // well-formed JSON whose one string already fills kMaxFileBytes, so with the characters around
  // it the file is over the limit and only its size can rule it out. "deep" nests 100000 lists,
  // enough to exhaust the stack of a parser that recurses without a limit.
  const Case cases[] = {
      {"missing", "", "no such file"},
      {"not JSON", "{\"languageName\": \"Deutsch\", \"strings\": {", "line 1"},
      {"wrong type", "{\"languageName\": \"Deutsch\", \"strings\": [\"Neues Spiel\"]}",
       "de.json: strings: expected an object, got a list"},
      {"entry not text", "{\"languageName\": \"Deutsch\", \"strings\": {\"menu.new_game\": 5}}",
       "de.json: strings.menu.new_game: expected a text of at most 4096 bytes, got 5"},
      {"pipe", "", "is not a regular file"},
      {"no name", "{\"strings\": {}}", "languageName"},
      {"huge",
       "{\"languageName\": \"Deutsch\", \"strings\": {\"menu.new_game\": \"" +
           std::string(LanguageManager::kMaxFileBytes, 'x') + "\"}}",
       "refused unread"},
      {"deep", std::string(100000, '[') + std::string(100000, ']'), "de.json"},
  };
  for (const Case& c : cases) {
    // Clears away the file or pipe of the case before, so that no case reads another's table.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. The file's type must be checked before it is opened, or this case hangs instead
    // of failing.
    if (std::string(c.what) == "pipe")
      ASSERT_EQ(::mkfifo((folder + "de.json").c_str(), 0600), 0);
    else if (!c.text.empty())
      std::ofstream(folder + "de.json") << c.text;
    // Setting the folder must also make the manager forget the last refusal: a refused language is
    // not reported twice, yet each case expects an error of its own.
    LanguageManager::SetFolder(folder);
    lb::LogCapture log;
    // Index 1 is German, the table written above as de.json.
    EXPECT_FALSE(LanguageManager::Use(1)) << c.what;
    EXPECT_EQ(LanguageManager::current(), 0) << c.what;
    EXPECT_EQ(LanguageManager::Text("menu.new_game", "New game"), "New game") << c.what;
    // The capture is new for each case, so the count starts from zero.
    ASSERT_EQ(log.Count(lb::LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "Language Error: the Deutsch table cannot be used"))
        << c.what;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, c.says)) << c.what;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "the game stays in English")) << c.what;
    // Asked again (the next scene), it stays English without another error.
    EXPECT_FALSE(LanguageManager::Use(1));
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << c.what;
  }
}

// LASTBELL_ASSET_DIR given relative to the working folder: each table is found where it lies (the
// folder was once put in front of the path twice, "assets/assets/languages/de.json").
TEST_F(Languages, ARelativeAssetFolderFindsEveryTable) {
  // Worked out from the current folder, so the test does not depend on where it is started.
  const std::filesystem::path relative =
      std::filesystem::relative(std::string(LASTBELL_SOURCE_DIR) + "/assets", std::filesystem::current_path());
  ASSERT_FALSE(relative.is_absolute());
  ::setenv("LASTBELL_ASSET_DIR", relative.c_str(), 1);
  lb::LogCapture log;
  for (int i = 1; i < LanguageManager::LanguageCount(); ++i) {
    // Drops what is loaded, so that Use has to find the table's path again for each language.
    LanguageManager::Reset();
    EXPECT_TRUE(LanguageManager::Use(i)) << LanguageManager::Code(i);
    EXPECT_NE(LanguageManager::Text("menu.new_game", "New game"), "New game") << LanguageManager::Code(i);
  }
  ::unsetenv("LASTBELL_ASSET_DIR");
  // Comes after the variable is unset, so nothing found through the relative folder is kept for
  // later tests.
  LanguageManager::Reset();
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

// The same fallback seen from a whole scene: the preference asks for French, whose table is not
// JSON, and the menu must still come up with English labels.
TEST_F(Languages, TheMainMenuWithABrokenTableIsBuiltInEnglish) {
  const std::string folder = testing_support::ScratchFolder() + "broken/";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "fr.json") << "garbage";
  LanguageManager::SetFolder(folder);
  // Index 3 is French, matching the fr.json written above.
  lb::PlayerPrefs::SetInt(LanguageManager::kPreference, 3);
  lb::LogCapture log;
  auto engine = testing_support::MakeEngine();
  content::RegisterScenes(*engine);
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(LocalizedText::Report(*engine)["labels"]["menu.new_game"], "New game");
  // One error in all, although the menu has many labels and runs for two frames: the refusal is
  // not repeated for each text.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
}

}  // namespace
