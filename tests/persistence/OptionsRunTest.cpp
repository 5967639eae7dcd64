// Whole headless runs through the options screen, as a player would use it: clicks on the main
// menu change the config file, and the next run plays with what was applied.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "building/SceneNames.h"
#include "config/ConfigManager.h"
#include "localization/LanguageManager.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// Runs `seconds` of `scene` (empty: the school) with `script` in the data folder `data`, as a new
// process would: the process-wide config store and language tables start empty.
lb::Json RunGame(const std::string& scene, const std::string& script, double seconds, const std::string& data) {
  Halvarn::Configuration::ConfigManager::WaitForWrites();
  Halvarn::Configuration::ConfigManager::Reset();
  LanguageManager::Reset();
  static int runs = 0;
  const std::string dir = testing_support::ScratchFolder() + "run" + std::to_string(++runs) + "/";
  std::filesystem::create_directories(dir);
  { std::ofstream(dir + "script.txt") << script; }
  std::vector<std::string> args{"--headless", "--seed",           "7",      "--seconds",      std::to_string(seconds),
                                "--script",   dir + "script.txt", "--dump", dir + "out.json", "--data-dir",
                                data};
  if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
  const app::ParseResult parsed = app::ParseCommandLine(args);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  // A run that starts in the level finds the settings file a first start left (the menu writes it).
  if (scene.empty() || scene == scene_name::School) testing_support::FirstStart(data);
  EXPECT_EQ(app::RunHeadless(parsed.options), 0);
  std::ifstream in(dir + "out.json");
  std::stringstream text;
  text << in.rdbuf();
  return lb::Json::parse(text.str(), nullptr, false);
}

std::string ConfigText(const std::string& data) {
  std::ifstream in(data + "Data/GameConfig.cfg");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A click at (x, y), pixels from the bottom-left of the 1280 x 720 headless screen.
std::string Click(double at, int x, int y) {
  std::ostringstream line;
  line << at << " pointer " << x << " " << y << "\n"
       << at + 0.05 << " key Mouse0 down\n"
       << at + 0.1 << " key Mouse0 up\n";
  return line.str();
}

// The first launch shows the language list: English, then Options.
std::string OpenOptions() { return Click(0.3, 640, 470) + Click(1.0, 230, 248); }
const std::string kApply = Click(2.4, 1080, 67);

float YawTurned(const std::string& data) {
  // Tutorial closed, then the same small mouse motion for 0.1 s.
  const lb::Json still = RunGame("", "0.6 key Space up\n", 1.2, data);
  const lb::Json turned = RunGame("", "0.6 key Space up\n1.0 axis Mouse X 0.05\n1.1 axis Mouse X 0\n", 1.2, data);
  return turned["player"]["yaw"].get<float>() - still["player"]["yaw"].get<float>();
}

// Stands the player in the hall facing A2's closed door, presses and releases `key` and says
// whether the door opened.
bool A2DoorOpenedByKey(const std::string& key, const std::string& data) {
  const std::string script = "0.6 key Space up\n0.8 console setpos 16 1 14.6\n1.0 console lookat 16 1.1 16\n1.5 key " +
                             key + " down\n1.6 key " + key + " up\n";
  const lb::Json run = RunGame("", script, 2.5, data);
  for (const lb::Json& door : run["world"]["doors"])
    if (door["name"] == "A2 door") return door["isOpened"].get<bool>();
  ADD_FAILURE() << "no A2 door in the dump";
  return false;
}

TEST(OptionsRun, SensitivityAppliedInTheMenuIsStoredAndTheNextRunTurnsFaster) {
  const std::string data = testing_support::ScratchFolder() + "sensitive/";
  // The look-sensitivity slider (fifth row of the first page) clicked at 80 % of its width (650 to 910).
  const lb::Json menu = RunGame(scene_name::MainMenu, OpenOptions() + Click(1.5, 650 + 208, 309) + kApply, 3.0, data);
  ASSERT_TRUE(menu.is_object());
  EXPECT_EQ(menu["log"]["errors"].get<int>(), 0);
  EXPECT_NE(ConfigText(data).find("Sensitivity \"0.8\""), std::string::npos) << ConfigText(data);

  const lb::Json next = RunGame("", "0.6 key Space up\n", 1.0, data);
  EXPECT_FLOAT_EQ(next["options"]["sensitivity"].get<float>(), 0.8f);
  EXPECT_NEAR(next["options"]["look"].get<float>(), 15.0f * std::pow(4.0f, 0.6f), 1e-3f);

  const std::string fresh = testing_support::ScratchFolder() + "default/";
  const float defaultTurn = YawTurned(fresh);
  const float tunedTurn = YawTurned(data);
  ASSERT_GT(defaultTurn, 1.0f);
  // The turn scales with the look's scale: 15 at the middle of the slider, 15 * 4^0.6 at 0.8.
  EXPECT_NEAR(tunedTurn / defaultTurn, std::pow(4.0f, 0.6f), 0.05f);
}

TEST(OptionsRun, UseReboundThroughTheBindingListIsStoredAndInForceNextRun) {
  const std::string data = testing_support::ScratchFolder() + "rebound/";
  // Controls tab, the Use row's key button (eighth row, left column), then U.
  const std::string script =
      OpenOptions() + Click(1.4, 860, 561) + Click(1.8, 508, 188) + "2.1 key U down\n2.15 key U up\n" + kApply;
  const lb::Json menu = RunGame(scene_name::MainMenu, script, 3.0, data);
  ASSERT_TRUE(menu.is_object());
  EXPECT_EQ(menu["options"]["bindings"]["Use"], "U");
  EXPECT_NE(ConfigText(data).find("Use \"U\""), std::string::npos) << ConfigText(data);

  const lb::Json next = RunGame("", "0.6 key Space up\n", 1.0, data);
  EXPECT_EQ(next["options"]["bindings"]["Use"], "U");
  EXPECT_EQ(next["options"]["bindings"]["Pickup"], "Mouse0");
  EXPECT_EQ(next["log"]["errors"].get<int>(), 0);

  // In front of A2's closed door, a press of U opens it; E, the old key, no longer does.
  EXPECT_TRUE(A2DoorOpenedByKey("U", data));
  EXPECT_FALSE(A2DoorOpenedByKey("E", data));
}

TEST(OptionsRun, TheDefaultUseKeyOpensADoor) {
  EXPECT_TRUE(A2DoorOpenedByKey("E", testing_support::ScratchFolder() + "default-use/"));
}

TEST(OptionsRun, ForwardReboundThroughTheBindingListWalksNextRun) {
  const std::string data = testing_support::ScratchFolder() + "forward/";
  // Forward is the first row of the left column.
  const std::string script =
      OpenOptions() + Click(1.4, 860, 561) + Click(1.8, 508, 320 + 176) + "2.1 key I down\n2.15 key I up\n" + kApply;
  RunGame(scene_name::MainMenu, script, 3.0, data);
  ASSERT_NE(ConfigText(data).find("Forward \"I\""), std::string::npos) << ConfigText(data);
  const lb::Json still = RunGame("", "0.6 key Space up\n", 1.0, data);
  const lb::Json walked = RunGame("", "0.6 key Space up\n1.0 key I down\n2.0 key I up\n", 2.5, data);
  const float dx = walked["player"]["position"]["x"].get<float>() - still["player"]["position"]["x"].get<float>();
  const float dz = walked["player"]["position"]["z"].get<float>() - still["player"]["position"]["z"].get<float>();
  EXPECT_GT(std::hypot(dx, dz), 3.0f) << "the rebound key walks (4 m/s for a second)";
}

}  // namespace
