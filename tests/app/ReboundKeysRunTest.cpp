// Headless runs of the school with a config file that rebinds keys: the rebound keys move, run and
// crouch, the old ones do nothing, and a gamepad button stands for its binding.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"

namespace {

// Runs `seconds` of the default level with `script`, in a fresh data folder whose config file
// holds `config`; returns the dump.
lb::Json RunWithConfig(const std::string& config, const std::string& script, double seconds) {
  static int runs = 0;
  const std::string dir = testing_support::ScratchFolder() + "rebound" + std::to_string(++runs) + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "data/Data");
  { std::ofstream(dir + "data/Data/GameConfig.cfg") << config; }
  { std::ofstream(dir + "script.txt") << script; }
  const app::ParseResult parsed =
      app::ParseCommandLine({"--headless", "--seed", "7", "--seconds", std::to_string(seconds), "--script",
                             dir + "script.txt", "--dump", dir + "out.json", "--data-dir", dir + "data"});
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  EXPECT_EQ(app::RunHeadless(parsed.options), 0);
  std::ifstream in(dir + "out.json");
  std::stringstream text;
  text << in.rdbuf();
  return lb::Json::parse(text.str(), nullptr, false);
}

float Travelled(const lb::Json& from, const lb::Json& to) {
  const lb::Json& a = from["player"]["position"];
  const lb::Json& b = to["player"]["position"];
  return std::hypot(b["x"].get<float>() - a["x"].get<float>(), b["z"].get<float>() - a["z"].get<float>());
}

TEST(ReboundKeys, ARunKeyFromTheConfigRunsAndTheOldOneOnlyWalks) {
  const std::string config = "[Input]\nRun \"R\"\n";
  const lb::Json still = RunWithConfig(config, "0.6 key Space up\n", 1.0);
  ASSERT_TRUE(still.is_object());
  struct Case {
    const char* held;  // key held with Vertical 1 for two seconds
    float metres;
  };
  // Run 7 m/s, walk 4 m/s. The left-stick press is Run's gamepad button, whatever its key.
  const Case cases[] = {{"R", 14.0f}, {"LeftShift", 8.0f}, {"JoystickButton8", 14.0f}};
  for (const Case& c : cases) {
    const std::string hold = std::string("1.0 key ") + c.held + " down\n";
    const lb::Json run =
        RunWithConfig(config, "0.6 key Space up\n" + hold + "1.0 axis Vertical 1\n3.0 axis Vertical 0\n", 4.0);
    EXPECT_NEAR(Travelled(still, run), c.metres, 0.7f) << c.held;
    EXPECT_EQ(run["log"]["errors"].get<int>(), 0) << c.held;
  }
}

TEST(ReboundKeys, ReboundForwardWalksAndReboundCrouchCrouches) {
  const std::string config = "[Input]\nForward \"I\"\nCrouch \"K\"\n";
  const lb::Json still = RunWithConfig(config, "0.6 key Space up\n", 1.0);
  const lb::Json walk = RunWithConfig(config, "0.6 key Space up\n1.0 key I down\n3.0 key I up\n", 4.0);
  const lb::Json oldKey = RunWithConfig(config, "0.6 key Space up\n1.0 key W down\n3.0 key W up\n", 4.0);
  EXPECT_NEAR(Travelled(still, walk), 8.0f, 0.5f);
  EXPECT_LT(Travelled(still, oldKey), 0.05f);

  const lb::Json crouched = RunWithConfig(config, "0.6 key Space up\n1.0 key K down\n1.1 key K up\n", 1.5);
  const lb::Json notCrouched = RunWithConfig(config, "0.6 key Space up\n1.0 key C down\n1.1 key C up\n", 1.5);
  EXPECT_EQ(crouched["player"]["state"].get<int>(), 1);
  EXPECT_EQ(notCrouched["player"]["state"].get<int>(), 0);
}

}  // namespace
