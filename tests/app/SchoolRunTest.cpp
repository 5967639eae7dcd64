// Whole headless runs of the school level, checked from outside through the dump, as bots do.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "building/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// Plays the school level headless from a short input script and reads the outcome from the JSON
// dump. RunSchool writes the script, builds the command line, runs the game and returns a
// RunResult with the exit status and the parsed dump; the status stays -1 until a run sets it.
// Tests compare such results with each other or with fixed values, which works because every run
// uses the same seed. Most scripts begin by letting go of Space at 0.6 s, without which the
// tutorial stays up and the player cannot move.
struct RunResult {
  int status = -1;
  lb::Json state;
};

// Runs `seconds` of the default level with `script`, in a private data folder.
RunResult RunSchool(const std::string& script, double seconds, const std::string& dataDir = {}) {
  // The counter gives each run in this process its own folder, so a second run in a test does not
  // overwrite the first one's script and dump.
  static int runs = 0;
  const std::string dir = testing_support::ScratchFolder() + "run" + std::to_string(++runs) + "/";
  std::filesystem::create_directories(dir);
  { std::ofstream(dir + "script.txt") << script; }
  // Without dataDir the run keeps its data in its own folder. A caller passes one to let a second
  // run find the config and preferences left by the first.
  std::vector<std::string> args{"--headless", "--seed",
                                "11",  // a game whose locked rooms leave A1 and A2 open
                                "--seconds",  std::to_string(seconds),
                                "--script",   dir + "script.txt",
                                "--dump",     dir + "out.json",
                                "--data-dir", dataDir.empty() ? dir + "data" : dataDir};
  const app::ParseResult parsed = app::ParseCommandLine(args);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  RunResult run;
  testing_support::FirstStart(parsed.options.dataDir);
  run.status = app::RunHeadless(parsed.options);
  std::ifstream in(dir + "out.json");
  std::stringstream text;
  text << in.rdbuf();
  // Parsing with exceptions off turns a missing or broken dump into a discarded value, so check
  // the status before reading fields.
  run.state = lb::Json::parse(text.str(), nullptr, false);
  return run;
}

// Measured on the ground plane only: a change of height does not count as distance walked.
float Distance(const lb::Json& a, const lb::Json& b) {
  const float dx = a["x"].get<float>() - b["x"].get<float>();
  const float dz = a["z"].get<float>() - b["z"].get<float>();
  return std::sqrt(dx * dx + dz * dz);
}

TEST(SchoolRun, WalkingAndRunningAlongTheFacingForTwoSeconds) {
  // This run never moves, so its final position serves as the starting point of the two below.
  const RunResult still = RunSchool("0.6 key Space up\n", 1.0);
  ASSERT_EQ(still.status, 0);
  EXPECT_EQ(still.state["scene"], scene_name::School);
  EXPECT_FALSE(still.state["game"]["tutorialShown"].get<bool>());
  const lb::Json start = still.state["player"]["position"];

  const RunResult walk = RunSchool("0.6 key Space up\n1.0 axis Vertical 1\n3.0 axis Vertical 0\n", 4.0);
  const RunResult run =
      RunSchool("0.6 key Space up\n1.0 button Sprint down\n1.0 axis Vertical 1\n3.0 axis Vertical 0\n", 4.0);
  ASSERT_EQ(walk.status, 0);
  ASSERT_EQ(run.status, 0);
  // The axis is held from 1.0 to 3.0 s: 2 s at 4 m/s is 8 m, and 2 s at the sprint's 7 m/s is 14
  // m.
  EXPECT_NEAR(Distance(start, walk.state["player"]["position"]), 8.0f, 0.5f);
  EXPECT_NEAR(Distance(start, run.state["player"]["position"]), 14.0f, 0.7f);
  // Along the facing: the yaw did not change and the sideways drift is nil.
  const float yaw = still.state["player"]["yaw"].get<float>() * 3.14159265f / 180.0f;
  // Projects the walk on the facing direction (sin yaw, cos yaw): at yaw 0 only z counts, at 90
  // degrees only x. Walking backwards would come out negative here, which Distance alone cannot
  // tell.
  const float along = (walk.state["player"]["position"]["x"].get<float>() - start["x"].get<float>()) * std::sin(yaw) +
                      (walk.state["player"]["position"]["z"].get<float>() - start["z"].get<float>()) * std::cos(yaw);
  EXPECT_NEAR(along, 8.0f, 0.5f);
  EXPECT_TRUE(walk.state["player"]["controllable"].get<bool>());
}

TEST(SchoolRun, WithoutDismissingTheTutorialThePlayerStaysPut) {
  // The same push on the axis as in the walk above, but with no Space line before it.
  const RunResult blocked = RunSchool("1.0 axis Vertical 1\n", 3.0);
  ASSERT_EQ(blocked.status, 0);
  EXPECT_TRUE(blocked.state["game"]["tutorialShown"].get<bool>());
  EXPECT_FALSE(blocked.state["player"]["controllable"].get<bool>());
}

TEST(SchoolRun, WalkingThroughADoorwayEntersTheClassRoom) {
  // The player starts in no room, so the A1 found below must come from the walk.
  const RunResult hall = RunSchool("0.6 key Space up\n", 1.0);
  EXPECT_TRUE(hall.state["player"]["currentRoom"].is_null());
  const RunResult room = RunSchool("0.6 key Space up\n1.0 axis Horizontal -1\n2.5 axis Horizontal 0\n", 3.0);
  ASSERT_EQ(room.status, 0);
  // Asserted before the comparison because the field is null outside a room; on failure the whole
  // player state is printed.
  ASSERT_TRUE(room.state["player"]["currentRoom"].is_string()) << room.state["player"].dump();
  EXPECT_EQ(room.state["player"]["currentRoom"], "A1");
}

TEST(SchoolRun, PauseTapPausesAndASecondTapResumes) {
  const RunResult paused = RunSchool("0.6 key Space up\n1.0 tap Pause\n", 2.0);
  ASSERT_EQ(paused.status, 0);
  EXPECT_TRUE(paused.state["game"]["isPaused"].get<bool>());
  // The second tap falls while the game is paused, so the script's clock has to go on during a
  // pause or the tap would never come.
  const RunResult resumed = RunSchool("0.6 key Space up\n1.0 tap Pause\n1.5 tap Pause\n", 2.0);
  EXPECT_FALSE(resumed.state["game"]["isPaused"].get<bool>());
}

TEST(SchoolRun, GarbageConfigOrPreferencesFileLogsOneErrorAndTheGameRuns) {
  const std::string walk = "0.6 key Space up\n1.0 axis Vertical 1\n2.0 axis Vertical 0\n";
  for (const char* file : {"Data/GameConfig.cfg", "prefs.json"}) {
    // A first run leaves a good config and preferences behind, as a player's earlier session would.
    const std::string data = testing_support::ScratchFolder() + "data-" + std::to_string(file[0]) + "/";
    // The folder name is built from the character code of the file's first letter, data-68 for D
    // and data-112 for p, so the two cases do not share data.
    ASSERT_EQ(RunSchool(walk, 2.5, data).status, 0);
    ASSERT_TRUE(std::filesystem::exists(data + file)) << file;
    {
      std::ofstream out(data + file, std::ios::binary | std::ios::trunc);
      // 73 is odd, so the 512 bytes go through all 256 values exactly twice, starting 11, 84, 157.
      // The garbage is the same in every run.
      for (int i = 0; i < 512; ++i) out.put(static_cast<char>((i * 73 + 11) % 256));
    }
    // Created after the first run, so it counts only what the run on the damaged file logs.
    lb::LogCapture log;
    const RunResult run = RunSchool(walk, 2.5, data);
    ASSERT_EQ(run.status, 0) << file;
    // One damaged file must give one error in total, not one for each bad line or each read. The
    // dump and the captured log are both checked, so they must agree.
    EXPECT_EQ(run.state["log"]["errors"].get<int>(), 1) << file;
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << file;
    EXPECT_TRUE(run.state["player"]["controllable"].get<bool>()) << file;
    // The 8 is a world coordinate, not a distance: the walk along the axis has to carry the player
    // past it.
    EXPECT_GT(run.state["player"]["position"]["x"].get<float>(), 8.0f) << file << ": the player still walks";
  }
}

}  // namespace
