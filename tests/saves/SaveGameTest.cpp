// The coordinator in the real school: a full save and its load in a fresh process-like engine
// with another seed, a damaged save, Retry, checkpoints, the carry-over file, leaving the app and
// the main menu's list and Continue.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/LeaveEvents.h"
#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "game/DoorAndKeyManager.h"
#include "game/Drevn_GameManager.h"
#include "interfaces/PersistenceMessages.h"
#include "interfaces/VelmoraLink.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "platform/ads/Ads.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "saves/Autosave.h"
#include "saves/GameData.h"
#include "saves/JsonManager.h"
#include "saves/LoadManager.h"
#include "saves/MainMenuManager.h"
#include "saves/SaveFileIO.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveWriter.h"
#include "saves/SavedGame.h"
#include "support/TestEngine.h"
#include "world/Electricity.h"

namespace {

using Halvarn::JsonManager::FilePath;
using Halvarn::JsonManager::JsonManager;

// Gives a test a scratch data folder and freshly read preferences. Engines are made and destroyed
// inside a test, while the preferences and the files on disk outlast them; that is how one school
// hands its save to the next.
class SaveGame : public testing::Test {
 protected:
  void SetUp() override {
    lb::AppFolders::SetDataFolderOverride(testing_support::ScratchFolder());
    lb::PlayerPrefs::ReloadForTests();
  }
  void TearDown() override {
    // Saves are written in the background, so the writer must come to rest before the data folder
    // changes under it.
    saves::SaveWriter::Instance().WaitIdle();
    lb::AppFolders::SetDataFolderOverride("");
    lb::PlayerPrefs::ReloadForTests();
  }

  // Loads the school with a given seed; the same seed gives the same draw of locked rooms, code
  // and keys. The load is checked with EXPECT because a fatal ASSERT returns no value and so
  // cannot be used in a function with a result.
  std::unique_ptr<lb::Engine> School(unsigned seed) {
    auto engine = testing_support::MakeEngine(seed);
    content::RegisterScenes(*engine);
    engine->scenes().waitForPreparations = true;
    EXPECT_TRUE(engine->scenes().LoadSceneNow(scene_name::School));
    testing_support::StepFrames(*engine, 3);
    return engine;
  }
  // The main menu over the saves folder as it stands, in English.
  static std::unique_ptr<lb::Engine> MainMenu() {
    auto engine = testing_support::MakeEngine();
    content::RegisterScenes(*engine);
    lb::PlayerPrefs::SetInt("Language", 0);
    EXPECT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
    testing_support::StepFrames(*engine, 2);
    return engine;
  }
  // One full save of a school of its own; its file name.
  std::string OneSave() {
    // The engine is gone once the name is returned, so what the caller can build on is the file on
    // disk.
    auto engine = School(6);
    return SaveNow(*engine);
  }
  // A full save, written and collected.
  static std::string SaveNow(lb::Engine& engine) {
    // The order matters: the writer finishes the file, one frame lets the engine collect the
    // result, and only then is lastSave read as the name of this save.
    SaveGameHandler::instance->Save(true);
    saves::SaveWriter::Instance().WaitIdle();
    testing_support::StepFrames(engine, 1);
    return SaveGameHandler::instance->lastSave;
  }
  // The request travels through the preferences, so it must be made before the School call that is
  // to honour it.
  static void AskToLoad(const std::string& name) {
    lb::PlayerPrefs::SetInt("LoadGame", 1);
    lb::PlayerPrefs::SetString("LoadSaveName", name);
  }
  static std::string SavesFolder() { return JsonManager::GetFilePath(FilePath::GameSavesPath); }
  // An ASSERT here leaves only this helper, so after a failed command the test goes on and is
  // marked as failed.
  static void Console(lb::Engine& engine, const std::string& line) {
    ASSERT_TRUE(engine.Get<lb::Console>().Execute(line)) << line;
  }
  // Counts errors since the fixture was built, by a case-sensitive search for "Save" in the text.
  // A test that wants the errors of one step takes the difference of two counts.
  int SaveErrors() const {
    int n = 0;
    for (const lb::LogEntry& e : log_.Entries())
      if (e.level == lb::LogLevel::Error && e.text.find("Save") != std::string::npos) ++n;
    return n;
  }

  lb::LogCapture log_;  // quiet: the school's own complaints (no audio here) stay out of the output
};

TEST_F(SaveGame, LoadRestoresTheSchoolThePlayerLeft) {
  // These live outside the block, whose end destroys the first engine; the second school can
  // therefore get its state only from the save.
  lb::Json draw, keys;
  std::string name;
  {
    auto engine = School(11);
    DoorAndKeyManager* director = DoorAndKeyManager::instance;
    ASSERT_NE(director, nullptr);
    // Take the key that lies in the open, carry it, and open its door; the power comes back.
    DoorAndKeyManager::SpawnedKey& key = director->keys.back();
    // The pickup and the inventory entry are handled in two separate steps, and each is checked
    // after the load: the first through the keys report, the second through GetItemAmount.
    key.pickup->GetComponent<InventoryItem>()->UseObject(false);
    engine->FindObjectOfType<Inventory>()->AddItem(key.keyId, 1);
    Console(*engine, "door \"" + key.opens + " door\" unlock");
    Console(*engine, "door \"" + key.opens + " door\" open");
    Console(*engine, "power on");
    Console(*engine, "setpos 20 1 14 45");
    testing_support::StepSeconds(*engine, 1.0f);
    // Taken after the actions and just before the save, so the report already shows the taken key
    // and the opened door.
    draw = director->Report();
    name = SaveNow(*engine);
    EXPECT_EQ(name, "Save0.sav");
  }
  AskToLoad(name);
  auto engine = School(777);  // another seed: a fresh draw would differ
  testing_support::StepFrames(*engine, 3);
  DoorAndKeyManager* director = DoorAndKeyManager::instance;
  ASSERT_NE(director, nullptr);
  EXPECT_TRUE(director->drawFromSave);
  EXPECT_EQ(director->Report()["lockedRooms"], draw["lockedRooms"]);
  EXPECT_EQ(director->Report()["code"], draw["code"]);
  EXPECT_EQ(director->Report()["keys"], draw["keys"]);  // the taken key stays taken
  EXPECT_EQ(director->Report()["openedLockedDoors"].get<int>(), 1);
  const auto* inventory = engine->FindObjectOfType<Inventory>();
  EXPECT_EQ(inventory->GetItemAmount(director->keys.back().keyId), 1);
  EXPECT_TRUE(engine->FindObjectOfType<Electricity>()->isPoweredOn);
  const lb::Vector3 at = engine->FindWithTag(scene_tag::Player)->transform().position();
  EXPECT_NEAR(at.x, 20.0f, 0.05f);
  EXPECT_NEAR(at.z, 14.0f, 0.05f);
  EXPECT_EQ(SaveGameHandler::instance->lastSave, name);
}

TEST_F(SaveGame, DamagedSaveStartsTheLevelFreshWithOneError) {
  // The reference for comparison: seed 5 with no save asked for. The damaged load below uses seed
  // 5 too, so a leftover of the failed load would show as a different report.
  lb::Json fresh;
  {
    auto engine = School(5);
    fresh = DoorAndKeyManager::instance->Report();
  }
  std::string error;
  // The folder has to be made first, as no save has been written in this test. The text then put
  // there is cut off before its closing brace, so it is not valid JSON.
  ASSERT_TRUE(lb::FileSystem::CreateFolders(SavesFolder(), error));
  ASSERT_TRUE(
      lb::FileSystem::WriteAllText(SavesFolder() + "Save0.sav", "{\"scene\": \"School\", \"dateTime\": 3", error));
  AskToLoad("Save0.sav");
  const int before = SaveErrors();
  auto engine = School(5);
  EXPECT_EQ(SaveErrors() - before, 1);
  EXPECT_FALSE(DoorAndKeyManager::instance->drawFromSave);
  EXPECT_EQ(DoorAndKeyManager::instance->Report(), fresh);
  EXPECT_EQ(SaveGameHandler::instance->lastSave, "");
}

TEST_F(SaveGame, RetryGoesBackToTheLastSave) {
  auto engine = School(11);
  Console(*engine, "setpos 20 1 14");
  testing_support::StepFrames(*engine, 2);
  const std::string name = SaveNow(*engine);
  Console(*engine, "setpos 40 1 14");
  testing_support::StepFrames(*engine, 2);
  Drevn_GameManager::Current()->Retry();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Three loads are counted from the first School load, and the loop gives up after 20 s of real
  // time rather than hang. Had Retry done nothing, School would still be active, but the player
  // would stand at x = 40 and fail the last check.
  while (engine->scenes().loadedCount() < 3 && std::chrono::steady_clock::now() < deadline)
    testing_support::StepFrames(*engine, 1);
  ASSERT_EQ(engine->scenes().activeSceneName(), scene_name::School);
  testing_support::StepFrames(*engine, 3);
  EXPECT_EQ(lb::PlayerPrefs::GetString("LoadSaveName"), name);
  EXPECT_NEAR(engine->FindWithTag(scene_tag::Player)->transform().position().x, 20.0f, 0.05f);
}

TEST_F(SaveGame, CheckpointSavesOnceAndStaysSpentAfterALoad) {
  std::string name, fired;
  {
    auto engine = School(3);
    Autosave* checkpoint = engine->FindObjectOfType<Autosave>();
    ASSERT_NE(checkpoint, nullptr);
    // The name is copied because the checkpoint itself is destroyed with this engine; in the
    // second school it is matched by name.
    fired = checkpoint->gameObject().name();
    lb::Collider* player = engine->FindWithTag(scene_tag::Player)->GetComponent<lb::Collider>();
    checkpoint->OnTriggerEnter(*player);
    testing_support::StepFrames(*engine, 2);
    // The first save is fully written before the second entry, so a second save could not be held
    // back merely by a busy writer.
    saves::SaveWriter::Instance().WaitIdle();
    checkpoint->OnTriggerEnter(*player);
    testing_support::StepFrames(*engine, 2);
    saves::SaveWriter::Instance().WaitIdle();
    EXPECT_EQ(lb::FileSystem::List(SavesFolder(), "Save*.sav").size(), 1u);
    name = SaveGameHandler::instance->lastSave;
  }
  AskToLoad(name);
  auto engine = School(3);
  testing_support::StepFrames(*engine, 2);
  int spent = 0;
  for (Autosave* a : engine->FindObjectsOfType<Autosave>()) {
    // A checkpoint must be spent exactly when it is the one that fired. The count below also
    // catches a name that matches none or several.
    EXPECT_EQ(a->isPlayed, a->gameObject().name() == fired) << a->gameObject().name();
    spent += a->isPlayed ? 1 : 0;
  }
  EXPECT_EQ(spent, 1);
}

TEST_F(SaveGame, CarryOverHoldsThreeMembersAndIsGoneOnceRead) {
  {
    auto engine = School(2);
    // As the game manager's next-level call asks for it.
    SaveGameHandler::instance->gameObject().SendMessage(persistence_msg::SaveNextSceneData);
    saves::SaveWriter::Instance().WaitIdle();
  }
  const std::string path = JsonManager::GetFilePath(FilePath::GameDataPath) + SaveGameHandler::NextSceneFile;
  // Read with encryption off, whatever the setting for ordinary saves is.
  const saves::SaveReadResult read = saves::ReadSaveFile(path, false, "");
  ASSERT_TRUE(read.ok) << read.error;
  std::vector<std::string> keys;
  for (auto it = read.document.begin(); it != read.document.end(); ++it) keys.push_back(it.key());
  // Vector equality checks the order as well: playerData comes first, though sorted by name it
  // would be last.
  EXPECT_EQ(keys, (std::vector<std::string>{"playerData", "itemSwitcherData", "inventoryData"}));
  EXPECT_EQ(read.document["playerData"].size(), 1u);
  // With no save requested, the new school takes the carry-over path, and reading the file removes
  // it.
  lb::PlayerPrefs::SetInt("LoadGame", 0);
  auto engine = School(2);
  EXPECT_FALSE(lb::FileSystem::Exists(path));
}

}  // namespace

namespace {

TEST_F(SaveGame, SheResumesWhereSheWasButNeverInSightOfThePlayer) {
  const lb::Vector3 hidden{40.0f, 0.0f, 38.0f};  // in a room behind walls, far from the player
  std::string far, near;
  {
    auto engine = School(8);
    Console(*engine, "setpos 20 1 14");
    // This spot is about 31 m from the player (20 along x, 24 along z), so she must come back to
    // it. The later spot is too close, and after that load she must be at least kRestoreClearance
    // away.
    Console(*engine, "stalker setpos 40 0 38");
    testing_support::StepFrames(*engine, 2);
    far = SaveNow(*engine);
    Console(*engine, "stalker setpos 22 0 14");  // two metres away, in plain view
    testing_support::StepFrames(*engine, 2);
    near = SaveNow(*engine);
  }
  // Runs a whole load in an engine of its own and returns the positions by value, since the
  // objects are gone when the lambda ends.
  const auto herAfterLoading = [&](const std::string& name) {
    AskToLoad(name);
    auto engine = School(8);
    testing_support::StepFrames(*engine, 3);
    const lb::Vector3 player = engine->FindWithTag(scene_tag::Player)->transform().position();
    return std::make_pair(VelmoraLink::Object()->transform().position(), player);
  };
  const auto [herFar, playerFar] = herAfterLoading(far);
  EXPECT_LT((herFar - hidden).magnitude(), 0.5f);
  const auto [herNear, playerNear] = herAfterLoading(near);
  EXPECT_GE((herNear - playerNear).magnitude(), SaveGameHandler::kRestoreClearance);
}

TEST_F(SaveGame, MenuListsOneDigitSavesThatReadAndDeleteRebuildsIt) {
  const std::string name = OneSave();
  std::string error;
  const std::string folder = SavesFolder();
  ASSERT_TRUE(lb::FileSystem::Copy(folder + name, folder + "Save1.sav", false, error)) << error;
  ASSERT_TRUE(lb::FileSystem::Copy(folder + name, folder + "Save10.sav", false, error)) << error;
  // This file is well-formed JSON, but its scene is a number, so it is the content and not the
  // syntax that makes it unreadable.
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "Save2.sav", "{\"scene\": 1}", error)) << error;
  auto engine = MainMenu();
  LoadManager* list = engine->FindObjectOfType<LoadManager>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->saveCache.size(), 2u);  // Save0 and Save1: Save10 is not "Save?.sav", Save2 is damaged
  EXPECT_EQ(SaveErrors(), 1);
  list->SelectSave(list->saveCache[1].get());
  testing_support::StepFrames(*engine, 1);
  EXPECT_TRUE(list->deleteButton->interactable);
  list->Delete();
  testing_support::StepFrames(*engine, 2);
  EXPECT_FALSE(lb::FileSystem::Exists(folder + "Save1.sav"));
  EXPECT_EQ(list->saveCache.size(), 1u);
  // The rebuilt list has no selection, so both buttons go back to disabled even though one save
  // remains.
  EXPECT_FALSE(list->loadButton->interactable);
  EXPECT_FALSE(list->deleteButton->interactable);
}

}  // namespace

namespace {

// Continue takes the newest save by its file's time, not by its number, through the ad break and
// the loading page; with no save left it cannot be pressed. The run's game data is made by the
// first menu and kept, and a second menu's copy goes: the ads start once.
TEST_F(SaveGame, ContinueLoadsTheNewestSaveAndTheGameDataIsKeptOnce) {
  const std::string name = OneSave();
  std::string error;
  const std::string folder = SavesFolder();
  ASSERT_TRUE(lb::FileSystem::Copy(folder + name, folder + "Save1.sav", false, error)) << error;
  // Save1 is made one hour older than Save0, so choosing by the higher number would give the wrong
  // file.
  std::filesystem::last_write_time(folder + "Save1.sav",
                                   std::filesystem::last_write_time(folder + name) - std::chrono::hours(1));
  auto engine = MainMenu();
  auto* menu = engine->FindObjectOfType<MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->continueButton);
  EXPECT_TRUE(menu->continueButton->interactable);
  ASSERT_NE(menu->NewestSave(), nullptr);
  EXPECT_EQ(menu->NewestSave()->save, "Save0.sav");
  ASSERT_TRUE(GameData::instance);
  EXPECT_TRUE(GameData::instance->gameOpenFirstTime);

  // A second main menu in the same run: still the first game data, and the ads started once.
  GameData* kept = GameData::instance.get();
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(GameData::instance.get(), kept);
  EXPECT_EQ(engine->FindObjectsOfType<GameData>().size(), 1u);
  lb::LoggingAdsBackend* ads = engine->Get<lb::Ads>().loggingBackend();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->Count(lb::AdCall::Initialize), 1);
  EXPECT_EQ(ads->Count(lb::AdCall::ShowBanner), 1);

  // The scene reload replaced the first menu, so the pointer must be looked up again before use.
  menu = engine->FindObjectOfType<MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  menu->continueButton->Press();
  // The preferences are checked with no frame stepped after Press, so they must be set within the
  // call itself.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 1);
  EXPECT_EQ(lb::PlayerPrefs::GetString("LoadSaveName"), "Save0.sav");
  EXPECT_EQ(lb::PlayerPrefs::GetString("LevelToLoad"), scene_name::School);
  EXPECT_EQ(ads->Count(lb::AdCall::HideBanner), 1);
  EXPECT_EQ(ads->Count(lb::AdCall::ShowInterstitial) + ads->Count(lb::AdCall::ShowDefaultAd), 1);
  EXPECT_TRUE(engine->Find("LoadingPage")->activeSelf());
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(engine->scenes().activeSceneName(), scene_name::Loading);

  // No save left: Continue cannot be pressed.
  engine.reset();
  ASSERT_TRUE(lb::FileSystem::Delete(folder + "Save0.sav"));
  ASSERT_TRUE(lb::FileSystem::Delete(folder + "Save1.sav"));
  engine = MainMenu();
  menu = engine->FindObjectOfType<MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->continueButton->interactable);
  // Called past the disabled button: ContinueGame has to check for a save itself, warn and stay in
  // the menu.
  menu->ContinueGame();
  EXPECT_TRUE(log_.Contains(lb::LogLevel::Warning, "Continue: there is no save to continue"));
  EXPECT_EQ(engine->scenes().activeSceneName(), scene_name::MainMenu);
}

TEST_F(SaveGame, ADeadPlayerIsNotSaved) {
  auto engine = School(9);
  const std::string before = SaveNow(*engine);
  Console(*engine, "kill");
  testing_support::StepFrames(*engine, 2);
  // The refusal must leave things as they were: lastSave keeps the earlier name and the folder
  // still holds the single file.
  SaveGameHandler::instance->Save(true);
  saves::SaveWriter::Instance().WaitIdle();
  EXPECT_TRUE(log_.Contains(lb::LogLevel::Warning, "Save refused: the player is dead"));
  EXPECT_EQ(SaveGameHandler::instance->lastSave, before);  // Retry still goes back to a living game
  EXPECT_EQ(lb::FileSystem::List(SavesFolder(), "Save*.sav").size(), 1u);
}

// Leaving the game saves it: the window's background and focus-lost events, made by the console's
// `appevent` exactly as the windowed loop hands them on, write a full save of where the player
// stood; a second leave within the spacing writes nothing more (a desktop's focus comes and goes).
TEST_F(SaveGame, LeavingTheAppSavesWhereThePlayerStood) {
  for (const char* event : {"background", "focuslost"}) {
    SCOPED_TRACE(event);
    // Both events share one test and so one folder. The first pass's file is deleted, or the
    // second pass would not begin empty and its save could not be expected as Save0.sav.
    for (const std::string& old : lb::FileSystem::List(SavesFolder(), "Save*.sav"))
      lb::FileSystem::Delete(SavesFolder() + old);
    auto engine = School(11);
    app::RegisterAppEventCommand(*engine);
    lb::Console& console = engine->Get<lb::Console>();
    const auto leave = [&](const std::string& line) {
      Console(*engine, line);
      saves::SaveWriter::Instance().WaitIdle();
      testing_support::StepFrames(*engine, 1);
      return console.recentOutput().back();
    };
    Console(*engine, "setpos 20 1 14 45");
    testing_support::StepSeconds(*engine, 0.5f);
    ASSERT_TRUE(lb::FileSystem::List(SavesFolder(), "Save*.sav").empty());

    EXPECT_EQ(leave(std::string("appevent ") + event), "saved on leaving");
    ASSERT_EQ(lb::FileSystem::List(SavesFolder(), "Save*.sav"), std::vector<std::string>{"Save0.sav"});
    // Read with the game's own encryption settings, so the check holds whether or not saves are
    // encrypted.
    const saves::SaveReadResult read =
        saves::ReadSaveFile(SavesFolder() + "Save0.sav", JsonManager::enableEncryption, JsonManager::cipherKey);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.document["scene"], scene_name::School);
    EXPECT_NEAR(read.document["playerData"]["playerPosition"]["x"].get<float>(), 20.0f, 0.05f);
    EXPECT_NEAR(read.document["playerData"]["playerPosition"]["z"].get<float>(), 14.0f, 0.05f);
    EXPECT_EQ(SaveGameHandler::instance->lastSave, "Save0.sav");

    // The second leave is focuslost even after background, so the spacing must hold across the two
    // reasons and not for each on its own.
    EXPECT_NE(leave("appevent focuslost"), "saved on leaving");
    EXPECT_EQ(lb::FileSystem::List(SavesFolder(), "Save*.sav").size(), 1u);
  }
}

TEST(LeaveEvents, OnlyBackgroundAndFocusLostAreLeaving) {
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(app::LeaveReasonOf(event), saves::LeaveReason::Background);
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(app::LeaveReasonOf(event), saves::LeaveReason::FocusLost);
  // Minimizing alone does not count as leaving, nor does gaining focus or a change of size.
  for (const auto window : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    event.window.event = static_cast<Uint8>(window);
    EXPECT_FALSE(app::LeaveReasonOf(event)) << window;
  }
  for (const auto type : {SDL_QUIT, SDL_APP_DIDENTERFOREGROUND, SDL_KEYDOWN}) {
    event.type = type;
    EXPECT_FALSE(app::LeaveReasonOf(event)) << type;
  }
}

}  // namespace
